// A fault that nothing catches ends through std::terminate: with a TerminateRecord in place the
// process still aborts, but after the log line and the cancel record; a record the run already
// wrote stays as it is; a message box or sound is not touched on the way.

#include "run/terminate_record.h"

#include <csignal>
#include <stdexcept>

#include <gtest/gtest.h>

#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::TempSuite;

[[gnu::noinline]] void fault(const std::string& what) {
    if (!what.empty()) throw std::runtime_error(what);
}

// A fault thrown where it cannot leave: std::terminate.
void throwsThroughNoexcept(const std::string& what) noexcept {
    fault(what);
}

TEST(TerminateRecordDeathTest, AnUncaughtFaultLeavesItsLogLineAndTheCancelRecord) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    struct Case {
        const char* name;
        bool recordWritten;
        const char* log;
        const char* record;
    };
    const std::string older = "\"g\",1,1,1\r\n\"e\",10\r\n 0,\r\n";
    for (const Case& c : {Case{"in the middle of item 4", false,
                               "03-07-202409:05:03peilrad,terminate,51,kaputt im Destruktor\r\n",
                               "\"c\",3,3,\"A\",129,128,0\r\n 0, 45, 0,1,2,1,\r\n"},
                          Case{"after the results record", true, "", nullptr}}) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        testing::writeBytes(suite / "exch/R.DAT", older);
        EXPECT_EXIT(
            {
                Program p;
                suite.attach(p);
                p.services.programName = "peilrad";
                p.settings.pathLines[9] = "exch\\";
                p.task.modeWord = 129;
                p.results.runInfoFlags = 128;
                p.results.lastItemAnswered = 3;
                p.results.errorList = " 0, 45, 0,";
                p.results.timeList = "1,2,1,";
                p.services.messageBox = [](std::string_view, std::string_view) { std::_Exit(5); };
                p.services.playSound = [](const std::filesystem::path&) { std::_Exit(6); };
                TerminateRecord lastWords(p, [&c] { return c.recordWritten; });
                throwsThroughNoexcept("kaputt im Destruktor");
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGABRT), "");
        EXPECT_EQ(std::filesystem::exists(suite / "exch/errwin.dat") ? suite.read("exch/errwin.dat") : "",
                  c.log);
        EXPECT_EQ(suite.read("exch/R.DAT"), c.record ? c.record : older);
    }
}

}  // namespace
}  // namespace peilrad
