#pragma once
// Reads a saved PNG back into a surface, so that tests check the file itself and not only the
// picture it was made from.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <png.h>

#include "platform/surface.h"

namespace peilrad::testing {

inline Surface readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        throw std::runtime_error("cannot read " + file.string() + ": " + image.message);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + file.string() + ": " + image.message);
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            s.setPixel(x, y, Rgb{p[0], p[1], p[2]});
        }
    return s;
}

}  // namespace peilrad::testing
