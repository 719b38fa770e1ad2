// The real window against build/peilrad under Xvfb: no signal handler of the window library's.
// Run through tests/window/run_under_xvfb.sh.

#include <cstdio>

#include <gtest/gtest.h>

#include "run/suite_fixture.h"
#include "ways_out/child_run.h"

namespace peilrad {
namespace {

namespace fs = std::filesystem;
using testing::commandLine;
using testing::TempFolder;
using testing::TempSuite;

std::string shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        ::pclose(p);
    }
    return out;
}

std::string onDisplay(const std::string& display) {
    return display.empty() ? "" : "DISPLAY=" + display + " ";
}

// The program's window, once it is shown: the same window found twice a moment apart, since a
// window SDL makes while it starts may go away again.
unsigned long windowOf(pid_t pid, const std::string& display) {
    const std::string search = onDisplay(display) + "xdotool search --onlyvisible --pid " +
                               std::to_string(pid) + " 2>/dev/null | tail -n1";
    unsigned long before = 0;
    for (int i = 0; i < 100; ++i) {
        const unsigned long now = std::strtoul(shell(search).c_str(), nullptr, 10);
        if (now != 0 && now == before) return now;
        before = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}

struct RunOptions {
    std::string screen = "640x480";  // empty: the whole screen
    std::string display;             // empty: the environment's
    std::vector<std::string> env;
};

// A read exercise of 10 items without a sample block, in a window.
class WindowRun {
public:
    explicit WindowRun(const RunOptions& o = {}) : display(o.display) {
        std::vector<std::string> env = {"PEILRAD_BACKEND=sdl", "PEILRAD_TRIALS=trials.csv",
                                        "-SDL_VIDEODRIVER", "-SDL_AUDIODRIVER"};
        env.push_back(o.screen.empty() ? "-PEILRAD_SCREEN" : "PEILRAD_SCREEN=" + o.screen);
        if (!display.empty()) env.push_back("DISPLAY=" + display);
        env.insert(env.end(), o.env.begin(), o.env.end());
        pid = testing::startProgram({suite.root(), commandLine("lese1", 1, 10, 0), env, out / "err", {}});
        window = windowOf(pid, display);
        id = std::to_string(window);
    }
    ~WindowRun() {
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    std::string err() const { return testing::readBytes(out / "err"); }
    bool xdotool(const std::string& args) const {
        return std::system((onDisplay(display) + "xdotool " + args).c_str()) == 0;
    }
    TempSuite suite;
    TempFolder out;
    std::string display;
    pid_t pid = -1;
    unsigned long window = 0;
    std::string id;  // the window, for xdotool
};

// The four stop signals are the program's own (platform/stop_signals.h): blocked in every thread
// and taken by a thread of the program's. SDL installs handlers for SIGINT and SIGTERM unless it
// is told not to; blocked, they do not run, so no way out shows them, but they would turn the
// signal into a quit of SDL's the moment it is not blocked. The kernel's list of the signals that
// the process catches, with the window up, names none of the four.
TEST(WindowSignals, NoStopSignalHasAHandlerWhileTheWindowIsUp) {
    WindowRun run;
    ASSERT_NE(run.window, 0u) << run.err();
    const std::string status = testing::readBytes("/proc/" + std::to_string(run.pid) + "/status");
    const std::size_t at = status.find("\nSigCgt:\t");
    ASSERT_NE(at, std::string::npos) << status;
    const std::uint64_t caught = std::strtoull(status.c_str() + at + 9, nullptr, 16);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        EXPECT_EQ((caught >> (sig - 1)) & 1u, 0u)
            << strsignal(sig) << " has a handler; SigCgt " << std::hex << caught;
}

}  // namespace
}  // namespace peilrad