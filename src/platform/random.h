#pragma once
// The program's one random source: uniform reals in [0, 1), the same sequence for the same seed.

#include <cstdint>
#include <random>

namespace peilrad {

class RandomSource {
public:
    explicit RandomSource(double seed = 0.0) { reseed(seed); }

    void reseed(double seed);
    double next();                                  // uniform in [0, 1)
    std::uint64_t drawn() const { return drawn_; }  // how many numbers were taken so far

private:
    std::mt19937_64 engine_;
    std::uint64_t drawn_ = 0;
};

}  // namespace peilrad
