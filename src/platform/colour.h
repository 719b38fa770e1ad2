#pragma once
// An RGB colour of the drawing surface.

#include <cstdint>

namespace peilrad {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // The suite's colour reference: red + 256 * green + 65536 * blue, high byte 0.
    static constexpr Rgb fromRef(std::uint32_t ref) {
        return {static_cast<std::uint8_t>(ref & 0xFF), static_cast<std::uint8_t>((ref >> 8) & 0xFF),
                static_cast<std::uint8_t>((ref >> 16) & 0xFF)};
    }
    constexpr std::uint32_t ref() const { return r + (g << 8) + (static_cast<std::uint32_t>(b) << 16); }

    // The framebuffer's pixel word, 0x00RRGGBB.
    static constexpr Rgb fromPixel(std::uint32_t px) {
        return {static_cast<std::uint8_t>((px >> 16) & 0xFF), static_cast<std::uint8_t>((px >> 8) & 0xFF),
                static_cast<std::uint8_t>(px & 0xFF)};
    }
    constexpr std::uint32_t pixel() const {
        return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
    }

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

}  // namespace peilrad
