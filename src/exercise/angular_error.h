#pragma once
// The error of an answer in both exercises: the angle between the right direction and the one
// given, along the shorter arc.

#include <cstdint>

namespace peilrad {

// Two directions of 0..359 degrees: 0..180 (350 against 10 gives 20).
std::int16_t angularErrorOf(std::int16_t rightDirection, std::int16_t givenDirection);

}  // namespace peilrad
