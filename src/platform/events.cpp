#include "platform/events.h"

#include <array>

namespace peilrad {

int controlCharFor(int keyCode, int mods) {
    // Alt combinations type nothing on Windows; they arrive as key-downs only.
    if (mods & keymod::alt) return 0;
    if (mods & keymod::ctrl) return keyCode >= 'A' && keyCode <= 'Z' ? keyCode - 'A' + 1 : 0;
    switch (keyCode) {
        case vk::back:
        case vk::tab:
        case vk::enter:
        case vk::escape:
            return keyCode;
        default:
            return 0;
    }
}

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five codes that hold no character.
constexpr std::array<char32_t, 32> high = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t ansiCharOf(int code) {
    if (code >= 0x80 && code <= 0x9F && high[static_cast<std::size_t>(code - 0x80)] != 0)
        return high[static_cast<std::size_t>(code - 0x80)];
    return static_cast<char32_t>(code & 0xFF);
}

}  // namespace peilrad
