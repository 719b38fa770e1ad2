// The golden screens' picture tool.
//
//   golden_png compare GOLDEN_DIR ACTUAL_DIR DIFF_DIR
//     Compares every PNG of GOLDEN_DIR pixel for pixel with the one of the same name in
//     ACTUAL_DIR, and names every rendered screen that has no golden picture. For each picture
//     that differs it prints the first differing pixel in row order with both colours and the
//     number of differing pixels, and writes DIFF_DIR/NAME: the golden picture dimmed, the
//     differing pixels red. Exit status 0 when all are equal, 1 otherwise.
//
//   golden_png compact FILE...
//     Rewrites each PNG as small as it goes without changing a pixel: with a colour map when it
//     has at most 256 colours (the screens without coloured text), else as RGB; rows unfiltered
//     and zlib at its best level.

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <png.h>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, row-major

    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

Picture readPicture(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        throw std::runtime_error("cannot read " + file.string() + ": " + image.message);
    image.format = PNG_FORMAT_RGB;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + file.string() + ": " + image.message);
    return p;
}

void writeRgb(const fs::path& file, const Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, p.rgb.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
}

std::string colourText(std::uint32_t c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%u,%u,%u)", c >> 16, (c >> 8) & 0xFF, c & 0xFF);
    return text;
}

// One golden picture against its rendering; true when equal.
bool comparePicture(const std::string& name, const Picture& golden, const Picture& actual,
                    const fs::path& diffDir) {
    if (golden.width != actual.width || golden.height != actual.height) {
        std::printf("%s: rendered %dx%d, golden %dx%d\n", name.c_str(), actual.width, actual.height,
                    golden.width, golden.height);
        return false;
    }
    long count = 0;
    int firstX = -1, firstY = -1;
    // The golden picture three quarters of the way to white, so that the red stands out on any screen.
    Picture diff = golden;
    for (auto& v : diff.rgb)
        v = static_cast<std::uint8_t>(v + (255 - v) * 3 / 4);
    for (int y = 0; y < golden.height; ++y)
        for (int x = 0; x < golden.width; ++x) {
            if (golden.at(x, y) == actual.at(x, y)) continue;
            if (count++ == 0) firstX = x, firstY = y;
            std::uint8_t* p = &diff.rgb[(static_cast<std::size_t>(y) * diff.width + x) * 3];
            p[0] = 255, p[1] = 0, p[2] = 0;
        }
    if (count == 0) return true;
    fs::create_directories(diffDir);
    const fs::path diffFile = diffDir / name;
    writeRgb(diffFile, diff);
    std::printf(
        "%s: %ld pixels differ; the first at (%d,%d): golden %s, rendered %s; difference picture %s\n",
        name.c_str(), count, firstX, firstY, colourText(golden.at(firstX, firstY)).c_str(),
        colourText(actual.at(firstX, firstY)).c_str(), fs::absolute(diffFile).c_str());
    return false;
}

std::vector<std::string> pngNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int compare(const fs::path& goldenDir, const fs::path& actualDir, const fs::path& diffDir) {
    const std::vector<std::string> golden = pngNames(goldenDir), actual = pngNames(actualDir);
    if (golden.empty()) {
        std::printf("no golden pictures in %s (scripts/renew-golden makes them)\n", goldenDir.c_str());
        return 1;
    }
    bool same = true;
    for (const std::string& name : actual)
        if (!std::binary_search(golden.begin(), golden.end(), name)) {
            std::printf("%s: rendered, but there is no golden picture of it\n", name.c_str());
            same = false;
        }
    for (const std::string& name : golden) {
        if (!fs::exists(actualDir / name)) {
            std::printf("%s: not rendered\n", name.c_str());
            same = false;
            continue;
        }
        const bool equal =
            comparePicture(name, readPicture(goldenDir / name), readPicture(actualDir / name), diffDir);
        if (equal) std::printf("%s: same\n", name.c_str());
        same = same && equal;
    }
    return same ? 0 : 1;
}

// Rows unfiltered and zlib at its best level: on these flat screens that is about a third
// smaller than the filtered rows of a default write.
void writeCompact(const fs::path& file, const Picture& p, const std::vector<png_color>& colourMap,
                  const std::vector<std::uint8_t>& indices) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        throw std::runtime_error("cannot write " + file.string());
    }
    png_init_io(png, out);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    const bool mapped = !colourMap.empty();
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), 8,
                 mapped ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (mapped) png_set_PLTE(png, info, colourMap.data(), static_cast<int>(colourMap.size()));
    png_write_info(png, info);
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* row = mapped ? &indices[static_cast<std::size_t>(y) * p.width]
                                         : &p.rgb[static_cast<std::size_t>(y) * p.width * 3];
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(out) != 0) throw std::runtime_error("cannot write " + file.string());
}

// The colour map and the pixels as its indices; both empty when there are more than 256 colours
// (anti-aliased coloured text), which stay RGB.
void mapColours(const Picture& p, std::vector<png_color>& colourMap, std::vector<std::uint8_t>& indices) {
    std::map<std::uint32_t, std::uint8_t> index;
    indices.resize(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = p.at(x, y);
            auto it = index.find(c);
            if (it == index.end()) {
                if (index.size() == 256) {
                    colourMap.clear();
                    indices.clear();
                    return;
                }
                it = index.emplace(c, static_cast<std::uint8_t>(index.size())).first;
                colourMap.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                                     static_cast<png_byte>(c)});
            }
            indices[static_cast<std::size_t>(y) * p.width + x] = it->second;
        }
}

void compactPicture(const fs::path& file) {
    const Picture p = readPicture(file);
    std::vector<png_color> colourMap;
    std::vector<std::uint8_t> indices;
    mapColours(p, colourMap, indices);
    const fs::path temp = file.string() + ".tmp";
    writeCompact(temp, p, colourMap, indices);
    if (readPicture(temp).rgb != p.rgb)
        throw std::runtime_error("the compact copy of " + file.string() + " differs");
    fs::rename(temp, file);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "compare" && argc == 5) return compare(argv[2], argv[3], argv[4]);
        if (command == "compact" && argc >= 3) {
            for (int i = 2; i < argc; ++i)
                compactPicture(argv[i]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "golden_png: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr,
                 "usage: golden_png compare GOLDEN_DIR ACTUAL_DIR DIFF_DIR | golden_png compact FILE...\n");
    return 2;
}
