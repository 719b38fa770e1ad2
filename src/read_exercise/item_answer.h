#pragma once
// What a read item asks and what an answer to it is worth.
//
// A needle index n and a housing index h stand for the directions compassRotation + 45 n and
// compassRotation + 45 h degrees, counter-clockwise from the right. List entry k is right when
// the travel arrow is turned (k - 1) * 45 degrees clockwise from the needle's tip D.

#include <cstdint>

#include "platform/random.h"

namespace peilrad {

// The index of an item's needle or housing: the task's setting, or for a setting of -1 a random
// index 0..6 that differs from `previous`, which then becomes it. `previous` starts at 0 with
// the program, so the first random index of a run is never 0.
std::int16_t itemIndex(std::int16_t setting, RandomSource& random, std::int16_t& previous);

// 0..7: list entry answerIndex + 1 is right.
std::int16_t answerIndexOf(std::int16_t needleIndex, std::int16_t housingIndex);

// 0, 45, 90, 135 or 180: the angle between the chosen entry's direction and the right one,
// along the shorter way round (entries 8 and 1 are neighbours).
std::int16_t angularErrorOfEntry(std::int16_t selectedEntry, std::int16_t answerIndex);

}  // namespace peilrad
