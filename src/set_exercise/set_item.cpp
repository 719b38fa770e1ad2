#include "set_exercise/set_item.h"

#include <cmath>
#include <cstdlib>

#include "compass/housing.h"
#include "display/values.h"

namespace peilrad {

namespace {

std::int16_t randomIndex(RandomSource& random, int count) {
    return static_cast<std::int16_t>(std::floor(random.next() * count));
}

}  // namespace

void pickTargetIndex(SetItem& item, RandomSource& random) {
    while (item.targetIndex == item.vgrizuvor)
        item.targetIndex = randomIndex(random, 8);
    item.vgrizuvor = item.targetIndex;
}

void pickNeedleAndStart(SetItem& item, RandomSource& random, std::int16_t needleSetting) {
    if (needleSetting == -1) {
        while (item.needleIndex == item.prevNeedleIndex)
            item.needleIndex = randomIndex(random, 7);
        item.prevNeedleIndex = item.needleIndex;
    } else {
        item.needleIndex = needleSetting;
    }
    // Taken modulo a full turn, so that a needle setting outside 0..7 in the task file still
    // gives the index the start index must avoid (the same as "add 8 if negative" for 0..7).
    item.answerIndex = static_cast<std::int16_t>(((item.needleIndex - item.targetIndex) % 8 + 8) % 8);
    do {
        item.housingIndex = randomIndex(random, 7);
    } while (item.housingIndex == item.answerIndex || item.housingIndex == item.prevHousingStart);
    item.prevHousingStart = item.housingIndex;
}

std::int16_t targetDirectionOf(std::int16_t answerIndex, std::int16_t compassRotation) {
    return normalDirection(answerIndex * 45 + compassRotation);
}

}  // namespace peilrad
