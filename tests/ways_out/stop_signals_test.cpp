// The stop signals in one process: each is handed out once and wakes the waiting loop; a second
// one that comes soon after the first, before it was taken, is absorbed, and one that comes when
// the first has waited 2 s untaken ends the process the signal's way; a signal the starter
// ignored stays ignored.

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

// SIGTERM and SIGHUP together, as a session that ends sends them: one of them is handed out (the
// system picks which, when both are pending), and neither ends the process before the loop could
// write its record.
TEST(StopSignalsDeathTest, TwoSignalsAtOnceLeaveTheFirstToBeTaken) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopSignals signals;
            ::kill(::getpid(), SIGTERM);
            ::kill(::getpid(), SIGHUP);
            std::this_thread::sleep_for(300ms);  // the loop is busy: a needle swing, say
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(300ms);
            const int first = signals.take();
            std::_Exit(first == SIGTERM || first == SIGHUP ? 7 : first == 0 ? 8 : 9);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(StopSignalsDeathTest, ASecondSignalWhenTheFirstWaitedTooLongEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopSignals signals;
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(2200ms);  // the first is noted, not taken: a stuck loop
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
