#pragma once
// What one item of the set exercise asks and where its housing starts: the direction asked for,
// the needle index, the start index of the housing and the right housing direction, drawn from
// the program's random source in the order the item is built. The previous item's choices stay
// in the record, so that two items in a row never ask for the same direction, never show the
// same random needle index and never start the housing at the same index.
//
// Indices count in steps of 45 degrees added to the compass rotation; directions are whole
// degrees counter-clockwise from the right, 0..359.

#include <cstdint>

#include "exercise/angular_error.h"
#include "platform/random.h"

namespace peilrad {

struct SetItem {
    // 0..7, the direction asked for: taskLines(targetIndex + 1) names it. Since it starts at 0
    // and vgrizuvor at 1, the first item of the program asks for index 0 without a draw.
    std::int16_t targetIndex = 0;
    std::int16_t vgrizuvor = 1;  // targetIndex of the previous item
    std::int16_t needleIndex = 0;
    std::int16_t prevNeedleIndex = 0;  // the previous random needle index
    std::int16_t answerIndex = 0;      // the housing index at which the arrow shows the asked direction
    std::int16_t housingIndex = 0;     // 0..6, where the housing starts
    std::int16_t prevHousingStart = 0;
    std::int16_t targetDirection = 0;  // the housing direction that is right
};

// A new direction unless it already differs from the previous item's.
void pickTargetIndex(SetItem& item, RandomSource& random);

// The needle index (needleSetting -1: random 0..6, never the previous random one; else the
// setting), the answer index, and the start index (0..6, never the answer index and never the
// previous start index).
void pickNeedleAndStart(SetItem& item, RandomSource& random, std::int16_t needleSetting);

// The right housing direction for an answer index under a compass rotation, 0..359.
std::int16_t targetDirectionOf(std::int16_t answerIndex, std::int16_t compassRotation);

}  // namespace peilrad
