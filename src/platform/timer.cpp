/*
 * Each timer registers with its form's timer list and the event loop on construction and leaves
 * both on destruction; every state change goes through rearm.
 */
#include "platform/timer.h"

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/form.h"

namespace peilrad {

Timer::Timer(Form& form, std::string name) : form_(form), name_(std::move(name)) {
    form_.timers_.push_back(this);
    form_.loop().addTimer(this);
}

Timer::~Timer() {
    std::erase(form_.timers_, this);
    form_.loop().removeTimer(this);
}

void Timer::setInterval(int ms) {
    intervalMs_ = std::max(0, ms);
    rearm();
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    rearm();
}

void Timer::rearm() {
    withdraw();
    if (enabled_ && intervalMs_ > 0) {
        // Milliseconds become 64-bit nanoseconds: 250 ms gives a deadline 250,000,000 ns after
        // now.
        deadline_ = form_.loop().nowNs() + std::int64_t{intervalMs_} * 1'000'000;
    }
}

void Timer::withdraw() {
    deadline_.reset();
    queuedSerial_ = 0;
}

}  // namespace peilrad
