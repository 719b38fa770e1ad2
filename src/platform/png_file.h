#pragma once
// Writing a framebuffer (0x00RRGGBB pixels, row-major) as an 8-bit RGB PNG file.

#include <cstdint>
#include <filesystem>

namespace peilrad {

// Throws std::runtime_error naming the file when it cannot be written.
void writePng(const std::filesystem::path& file, int width, int height, const std::uint32_t* pixels);

}  // namespace peilrad
