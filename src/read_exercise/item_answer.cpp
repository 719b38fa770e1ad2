#include "read_exercise/item_answer.h"

#include <cmath>
#include <cstdlib>

#include "display/values.h"
#include "exercise/angular_error.h"
#include "platform/numbers.h"

namespace peilrad {

std::int16_t itemIndex(std::int16_t setting, RandomSource& random, std::int16_t& previous) {
    if (setting != -1) return setting;
    std::int16_t index = 0;
    // floor(u * 7): seven values, 0..6.
    do {
        index = toInt16(std::floor(random.next() * 7));
    } while (index == previous);
    previous = index;
    return index;
}

std::int16_t answerIndexOf(std::int16_t needleIndex, std::int16_t housingIndex) {
    // Indices 0..7 give -7..7 here, brought into 0..7; a task setting outside 0..7 still names
    // a direction (modulo 8), and its answer stays on the list.
    return toInt16(((needleIndex - housingIndex) % 8 + 8) % 8);
}

std::int16_t angularErrorOfEntry(std::int16_t selectedEntry, std::int16_t answerIndex) {
    // Entry k stands for direction index k - 1; the eight indices lie 45 degrees apart.
    return angularErrorOf(toInt16((selectedEntry - 1) * 45), toInt16(answerIndex * 45));
}

}  // namespace peilrad
