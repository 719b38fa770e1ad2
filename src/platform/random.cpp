#include "platform/random.h"

#include <bit>
#include <cmath>

namespace peilrad {

void RandomSource::reseed(double seed) {
    // The settings file gives the seed as a real; every bit of it counts, so 99 and 99.5 differ.
    engine_.seed(std::bit_cast<std::uint64_t>(seed == 0.0 ? 0.0 : seed));
    drawn_ = 0;
}

double RandomSource::next() {
    ++drawn_;
    // 53 random bits scaled into [0, 1); never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace peilrad
