#include "platform/stop_signals.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace peilrad {

namespace {

constexpr int stopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : stopSignals)
        sigaddset(&set, s);
    return set;
}

// The stop signals the program listens to: a signal its starter set to be ignored (nohup does
// so with SIGHUP) stays ignored.
sigset_t heededSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : stopSignals) {
        struct sigaction now {};
        if (::sigaction(s, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
        sigaddset(&set, s);
    }
    return set;
}

// The default action of `sig` (termination), for the second signal of an unheard stop request.
[[noreturn]] void dieBy(int sig) {
    ::signal(sig, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(sig);
    std::_Exit(128 + sig);  // not reached: the default action of each of the four ends the process
}

}  // namespace

void blockStopSignals() {
    sigset_t set = stopSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::StopSignals(std::function<void()> wake) : StopSignals(std::move(wake), false) {}

StopSignals::StopSignals(std::function<void()> wake, bool holdOnly)
    : wake_(std::move(wake)), holdOnly_(holdOnly), heeded_(heededSet()) {
    sigset_t set = stopSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &before_);
    for (int s : stopSignals) {
        if (sigismember(&heeded_, s)) {
            thread_ = std::thread([this] { waitForSignals(); });
            break;
        }
    }
}

StopSignals::StopSignals(UntilTheNextListener) : StopSignals({}, true) {}

StopSignals::~StopSignals() {
    if (thread_.joinable()) {
        quitting_ = true;
        // A stop signal sent to the thread alone ends its wait; it does not reach the program.
        for (int s : stopSignals) {
            if (sigismember(&heeded_, s)) {
                ::pthread_kill(thread_.native_handle(), s);
                break;
            }
        }
        thread_.join();
    }
    if (int sig = take(); sig != 0 && sigismember(&before_, sig) == 1) ::kill(::getpid(), sig);
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void StopSignals::waitForSignals() {
    std::chrono::steady_clock::time_point notedAt{};
    while (true) {
        int sig = 0;
        if (holdOnly_ && signal_.load() != 0) {
            // A held signal waits for the next listener at most the patience.
            const auto left = secondSignalPatience - (std::chrono::steady_clock::now() - notedAt);
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            timespec wait{static_cast<time_t>(std::max<long long>(ns, 0) / 1'000'000'000),
                          static_cast<long>(std::max<long long>(ns, 0) % 1'000'000'000)};
            sig = ::sigtimedwait(&heeded_, nullptr, &wait);
            if (quitting_) return;
            if (sig < 0 && errno == EAGAIN) dieBy(signal_.load());
            if (sig < 0) continue;
        } else if (::sigwait(&heeded_, &sig) != 0) {
            continue;
        }
        if (quitting_) return;
        const auto now = std::chrono::steady_clock::now();
        int none = 0;
        if (!signal_.compare_exchange_strong(none, sig)) {
            if (now - notedAt >= secondSignalPatience) dieBy(sig);
            continue;  // the loop has yet to take the first one, which asks the same
        }
        notedAt = now;
        if (wake_) wake_();
    }
}

}  // namespace peilrad
