#pragma once
// A colour table for drawing tests in which every colour number has a colour of its own, so a
// pixel tells which number drew it. Colour numbers 0 and 16 stay black.

#include <cstdint>

#include "display/colours.h"

namespace peilrad::testing {

inline ColourTables distinctColours() {
    ColourTables t;
    for (int n = 1; n < 16; ++n)
        t.colourTable[static_cast<std::size_t>(n)] = {static_cast<std::uint8_t>(16 * n),
                                                      static_cast<std::uint8_t>(255 - 8 * n),
                                                      static_cast<std::uint8_t>(40 + 11 * n)};
    return t;
}

}  // namespace peilrad::testing
