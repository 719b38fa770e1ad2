// The stop signals in one process: each is handed out once and wakes the waiting loop; a second
// one that comes before the first was taken ends the process the signal's way; a signal the
// starter ignored stays ignored.

#include "platform/stop_signals.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace peilrad {
namespace {

using namespace std::chrono_literals;

bool until(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i)
        std::this_thread::sleep_for(1ms);
    return done();
}

TEST(StopSignals, EachIsHandedOutOnceAndWakesTheLoop) {
    std::atomic<int> wakes = 0;
    StopSignals signals([&wakes] { ++wakes; });
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(sig));
        const int before = wakes;
        ::kill(::getpid(), sig);
        ASSERT_TRUE(until([&] { return wakes > before; }));
        EXPECT_EQ(signals.take(), sig);
        EXPECT_EQ(signals.take(), 0);
    }
}

TEST(StopSignalsDeathTest, ASecondSignalBeforeTheFirstWasTakenEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopSignals signals;
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(200ms);  // the first is noted, not taken
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(5s);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST(StopSignalsDeathTest, ASignalTheStarterIgnoredStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::signal(SIGHUP, SIG_IGN);
            StopSignals signals;
            ::kill(::getpid(), SIGHUP);
            ::kill(::getpid(), SIGHUP);
            std::this_thread::sleep_for(200ms);
            std::_Exit(signals.take() == 0 ? 7 : 8);
        },
        ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace peilrad
