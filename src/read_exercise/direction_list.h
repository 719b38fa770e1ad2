#pragma once
// The list of the eight direction names on the right of the read exercise: its layout, the
// entry under the selection frame, and the two ways to reach an entry other than by the arrow
// keys: a press on a row and the initial letter of a name.
//
// Entries are numbered 1..rowCount from the top. Row k spans design y listTop + (k - 1) *
// rowHeight to listTop + k * rowHeight and, across, rlen pixels from design x listLeft.

#include <cstdint>
#include <string>
#include <string_view>

#include "display/metrics.h"

namespace peilrad {

struct DirectionList {
    // Design units.
    std::int16_t listLeft = 480;
    std::int16_t listTop = 100;
    std::int16_t rowHeight = 36;
    std::int16_t rowCount = 8;

    std::int16_t widestName = 0;     // pixels; the widest name measured so far, only ever grows
    std::int16_t rlen = 0;           // pixels: width of a row's frame, set for every item
    std::u32string initials;         // the capital initial of each trimmed name, in list order
    std::int16_t selectedEntry = 1;  // under the selection; kept from item to item
    std::int16_t itmold = 1;         // the entry whose frame is drawn
};

// The outline of row k in pixels, unrounded; the drawn box includes both corners.
struct RowOutline {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
RowOutline rowOutline(const DirectionList& list, const ScreenMetrics& m, int k);

// rlen for the widest name: 20 design units wider than it, but never past design x 638.
std::int16_t rowFrameWidth(const DirectionList& list, const ScreenMetrics& m);

// The entry under a press at whole pixels (x, y), or 0 when the press is not strictly inside
// the list: a press on its top or left edge (or beyond) is no press on an entry. Never more
// than rowCount.
std::int16_t entryAt(const DirectionList& list, const ScreenMetrics& m, std::int16_t x, std::int16_t y);

// The capital initials of the names, one character per name, in list order. A blank name
// gets a character that no typed letter gives, so that every later initial keeps its entry.
std::u32string initialsOf(const std::string* names, int count);

// The entry that the typed capital `letter` leads to: the next name after the selected one
// that starts with it, else the first such name from the top; 0 when no name starts with it.
// From the last entry the search starts at the top at once.
std::int16_t entryByInitial(const DirectionList& list, std::u32string_view letter);

}  // namespace peilrad
