#pragma once
// The program's clock: monotonic, counted in nanoseconds, read in seconds. Only elapsed time
// matters; the time of day is never taken from here.

#include <chrono>
#include <cstdint>

namespace peilrad {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowNs() const = 0;
    double now() const { return static_cast<double>(nowNs()) * 1e-9; }  // seconds
};

// Real time since the clock was made.
class SteadyClock final : public Clock {
public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    std::int64_t nowNs() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

inline std::int64_t secondsToNs(double s) {
    return static_cast<std::int64_t>(s * 1e9 + (s >= 0 ? 0.5 : -0.5));
}

}  // namespace peilrad
