/*
 * Takes the absolute difference or 360 minus it, whichever is smaller: 90 and 300 differ by 210,
 * giving 150.
 */
#include "exercise/angular_error.h"

#include <cstdlib>

#include "display/values.h"

namespace peilrad {

std::int16_t angularErrorOf(std::int16_t rightDirection, std::int16_t givenDirection) {
    const int e = std::abs(rightDirection - givenDirection);
    return static_cast<std::int16_t>(minOf(e, 360 - e));
}

}  // namespace peilrad
