/*
 * Saves a 32-bit pixel buffer as an 8-bit RGB PNG through libpng, one row at a time. The buffer
 * holds width times height pixels, top row first. The file handle closes on every exit, including
 * thrown errors. Libpng's structures are released on success, on a setup failure and on a libpng
 * error.
 */
#include "platform/png_file.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include <png.h>

namespace peilrad {

void writePng(const std::filesystem::path& file, int width, int height, const std::uint32_t* pixels) {
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) throw std::runtime_error("cannot write " + file.string());

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is created only when the write struct exists; png_destroy_write_struct then
    // frees whichever exists.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write " + file.string() + ": out of memory");
    }
    // The row buffer is allocated before setjmp, so a longjmp back there skips no construction; it
    // and the file are released as the exception unwinds.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    // libpng reports errors by longjmp; nothing with a destructor lives between here and there.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + file.string());
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Each pixel is taken as red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7,
            // with the top byte dropped: 0x00FF8000 gives 255, 128, 0.
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<png_byte>((src[x] >> 16) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>((src[x] >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x] & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Bytes still held in the stdio buffer are flushed here so that a failed write becomes an
    // exception; the file itself closes when out leaves scope.
    if (std::fflush(out.get()) != 0) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace peilrad
