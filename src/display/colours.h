#pragma once
// The palette of 64 colours and the 17 colour numbers that every drawing uses.

#include <array>

#include "platform/colour.h"

namespace peilrad {

struct ColourTables {
    std::array<Rgb, 65> palette64{};    // entries 0..63 from the palette file; 64 stays black
    std::array<Rgb, 17> colourTable{};  // colour numbers 0..15 from the colour line; 16 stays black
};

// The colour of colour number n (0..16). Callers pass numbers in range; anything else is a
// programming error.
Rgb colourOf(const ColourTables& tables, int n);

}  // namespace peilrad
