#pragma once
// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the program to stop, and a stopped run must still leave
// its record. No handler runs inside the program's code: while a StopSignals exists the four
// signals are blocked and a thread of its own takes them with sigwait, notes the signal and wakes
// the event loop's wait; the loop hands it on as a close request, and the record is written by
// the program's ordinary code. Stop signals often come in pairs (a session that ends sends SIGTERM
// and SIGHUP together, a hang-up reaches the whole process group): one that arrives while the
// first still waits to be taken is absorbed, unless the first has waited longer than
// secondSignalPatience; then the loop is stuck, and the signal ends the process its default way.

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace peilrad {

// Longer than the loop is ever away from its input: the needle swing waits 0.84 s.
inline constexpr std::chrono::milliseconds secondSignalPatience{2000};

// Blocks the four signals in the calling thread, and so in every thread it starts afterwards.
// main calls it first, so that a signal that comes before the backend exists waits for it.
void blockStopSignals();

class StopSignals {
public:
    // `wake` runs on the signal thread after each stop signal; it must be safe to call there.
    explicit StopSignals(std::function<void()> wake = {});
    // Before there is a loop to hand a stop signal to (while the window is being made, which
    // can hang on a display that never answers), a stop signal is held for the next listener;
    // when this one is not gone within secondSignalPatience of it, the signal ends the process its
    // default way.
    struct UntilTheNextListener {};
    explicit StopSignals(UntilTheNextListener);
    // A signal noted and not taken is sent to the process again, to be taken by the next
    // StopSignals, when the signal mask left behind keeps it blocked.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The number of a stop signal not handed out before, else 0.
    int take() { return signal_.exchange(0); }

private:
    StopSignals(std::function<void()> wake, bool holdOnly);
    void waitForSignals();

    std::function<void()> wake_;
    std::atomic<int> signal_{0};
    std::atomic<bool> quitting_{false};
    bool holdOnly_ = false;
    sigset_t heeded_{};
    sigset_t before_{};
    std::thread thread_;
};

}  // namespace peilrad
