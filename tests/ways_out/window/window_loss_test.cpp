// The real window and the other programs of its X display, against build/peilrad under Xvfb: the
// window destroyed by another X client, an X error that the run survives, the picture after the
// window was hidden and shown again, and no signal handler of the window library's. Run through
// tests/window/run_under_xvfb.sh; the cases that hide the window start an X server of their own,
// so that a window manager leaves the other tests alone.

#include <algorithm>
#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

#include "compass/dial_needle.h"
#include "platform/png_file.h"
#include "run/suite_fixture.h"
#include "ways_out/child_run.h"
#include "ways_out/window/window_run.h"
#include "window/check/x_screenshot.h"

// Last: Xlib's macros (None, Status) would break the headers above.
#include <X11/Xlib.h>

namespace peilrad {
namespace {

namespace fs = std::filesystem;
using testing::OwnXServer;
using testing::RunOptions;
using testing::TempFolder;
using testing::TempSuite;
using testing::WindowRun;

// A window manager on `display`, stopped with the object.
class WindowManager {
public:
    explicit WindowManager(const std::string& display) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("DISPLAY", display.c_str(), 1);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2), ::dup2(null, 1);
            ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // It manages the screen once it names itself on the root window.
        std::unique_ptr<Display, int (*)(Display*)> x(XOpenDisplay(display.c_str()), XCloseDisplay);
        if (!x) return;
        const Atom check = XInternAtom(x.get(), "_NET_SUPPORTING_WM_CHECK", False);
        running = testing::waitUntil([&] {
                      if (::waitpid(pid_, nullptr, WNOHANG) != 0) return true;  // gone: reported below
                      Atom type = 0;
                      int format = 0;
                      unsigned long count = 0, left = 0;
                      unsigned char* data = nullptr;
                      XGetWindowProperty(x.get(), DefaultRootWindow(x.get()), check, 0, 1, False,
                                         AnyPropertyType, &type, &format, &count, &left, &data);
                      if (data) XFree(data);
                      return count == 1;
                  }) &&
                  ::waitpid(pid_, nullptr, WNOHANG) == 0;
    }
    ~WindowManager() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }

    bool running = false;

private:
    pid_t pid_ = -1;
};

// How a run ends whose window another program destroyed: as one that lost its display.
void expectTheEndOfALostWindow(const WindowRun& run, const std::string& recordStart) {
    testing::ChildEnd end = testing::waitForProgram(run.pid, 10);
    ASSERT_FALSE(end.hung) << "the run went on without its window";
    EXPECT_EQ(end.status, 3) << run.err();
    const std::string record = run.suite.read("exch/R.DAT");
    EXPECT_TRUE(record.starts_with(recordStart)) << record;
    const std::string log = run.suite.read("exch/errwin.dat");
    EXPECT_TRUE(log.ends_with("peilrad,main,51,Verbindung zum Bildschirm verloren\r\n")) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(run.err().find("X Error of failed request"), std::string::npos) << run.err();
    EXPECT_TRUE(run.err().starts_with("peilrad: Fenster verloren: ")) << run.err();
    EXPECT_EQ(run.err().find("der Lauf geht weiter"), std::string::npos)
        << "the loss's errors are not survived ones";
}

// While the item waits for its answer the program sends the window nothing. Destroyed as it is
// shown, the window is unmapped first, and SDL's answer to that fails on the missing window; one
// that was hidden before meets no error at all, and only its DestroyNotify tells of the loss.
// Presenting through OpenGL, SDL destroys its first window itself and makes another: that one is
// watched, and the first one's DestroyNotify is not a loss.
TEST(WindowLoss, TheWindowDestroyedWhileAnItemWaitsEndsTheRunWithTheRecord) {
    struct Case {
        const char* name;
        bool hiddenFirst;
        std::vector<std::string> env;
        bool wholeScreen = false;  // item 1 is left unanswered: its list stands elsewhere
    };
    const Case cases[] = {
        {"shown", false, {}},
        {"hidden first", true, {}},
        {"made anew by SDL", false, {"SDL_FRAMEBUFFER_ACCELERATION=opengl"}},
        // Full screen, SDL's own requests on the missing window fail before ours do.
        {"the whole screen", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.env = c.env;
        if (c.wholeScreen) o.screen = "";
        WindowRun run(o);
        ASSERT_NE(run.window, 0u) << run.err();
        if (c.wholeScreen) {
            ASSERT_TRUE(run.xdotool("key Return"));
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        } else {
            ASSERT_TRUE(run.answerTheFirstItem()) << run.err();
        }
        if (c.hiddenFirst) {
            ASSERT_TRUE(run.xdotool("windowunmap --sync " + run.id));
        }
        ASSERT_TRUE(run.xdotool("windowclose " + run.id));
        expectTheEndOfALostWindow(
            run, c.wholeScreen ? "\"c\",0,3,\"A\",129,128,0\r\n\r\n" : "\"c\",1,3,\"A\",129,128,0\r\n 90, ");
    }
}

// The window goes while the needle of item 1 swings, a step drawn and sent every 70 ms. The bench
// log (one line for each wait of the swing) tells when the swing has begun, and that the run
// ended before it was over.
TEST(WindowLoss, TheWindowDestroyedWhileTheNeedleSwingsEndsTheRunWithTheRecord) {
    TempFolder logFolder;
    const fs::path log = logFolder / "bench.log";
    RunOptions o;
    o.env = {"PEILRAD_BENCH_LOG=" + log.string()};
    WindowRun run(o);
    ASSERT_NE(run.window, 0u) << run.err();
    ASSERT_TRUE(run.xdotool("mousemove --window " + run.id + " 630 470 key Return"));
    ASSERT_TRUE(
        testing::waitUntil([&] { return testing::readBytes(log).find("\nwait ") != std::string::npos; }));
    ASSERT_TRUE(run.xdotool("windowclose " + run.id));
    expectTheEndOfALostWindow(run, "\"c\",0,3,\"A\",129,128,0\r\n\r\n");
    const std::string steps = testing::readBytes(log);
    std::size_t waits = 0;
    for (std::size_t at = steps.find("\nwait "); at != std::string::npos; at = steps.find("\nwait ", at + 1))
        ++waits;
    EXPECT_LT(waits, static_cast<std::size_t>(swingSteps)) << "the swing was over before the window went";
}

// The drag-and-drop protocol has the window answer the window that a drag's position comes from;
// from a window that is gone already, SDL's answer fails with BadWindow. That error is not about
// the program's window: one line on standard error, and the run goes on to its own end.
TEST(WindowLoss, AnXErrorTheRunSurvivesIsOneLineOnStandardErrorAndNothingMore) {
    WindowRun run;
    ASSERT_NE(run.window, 0u) << run.err();
    std::unique_ptr<Display, int (*)(Display*)> x(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(x);
    const Window gone = XCreateSimpleWindow(x.get(), DefaultRootWindow(x.get()), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(x.get(), gone);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = run.window;
    e.xclient.message_type = XInternAtom(x.get(), "XdndPosition", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(gone);
    XSendEvent(x.get(), run.window, False, NoEventMask, &e);
    XFlush(x.get());
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", gone);
    const std::string line =
        "peilrad: X-Fehler, der Lauf geht weiter: BadWindow (invalid Window parameter), "
        "Anfrage X_SendEvent (25.0), Ressource " +
        std::string(id) + "\n";
    ASSERT_TRUE(testing::waitUntil([&] { return !run.err().empty(); }, 10)) << "the error was never met";

    ASSERT_TRUE(run.xdotool("mousemove --window " + run.id + " 630 470 key alt+x"));
    testing::ChildEnd end = testing::waitForProgram(run.pid, 10);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.status, 0) << run.err();
    EXPECT_EQ(run.suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,128,0\r\n\r\n");
    EXPECT_FALSE(fs::exists(run.suite / "exch/errwin.dat")) << run.suite.read("exch/errwin.dat");
    EXPECT_EQ(run.err(), line);
}

// The screen of `display` once it holds still: the same in two shots a moment apart, and other
// than `unlike`.
std::vector<std::uint32_t> stillScreen(const std::string& display, const std::vector<std::uint32_t>& unlike) {
    std::vector<std::uint32_t> before;
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::vector<std::uint32_t> now = grabScreen(800, 600, display.c_str());
        if (!now.empty() && now == before && now != unlike) return now;
        before = std::move(now);
    }
    return {};
}

// The first pixel in which two shots of the screen differ, as "(x, y): a, b"; empty when none does.
std::string firstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return "the shots differ in size";
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        char text[80];
        std::snprintf(text, sizeof text, "(%zu, %zu): %06x, %06x", i % 800, i / 800, a[i], b[i]);
        return text;
    }
    return "";
}

// Shown again, the full-screen window shows the item as it was, with nothing drawn since: the
// window system has dropped its content and SDL has made its pixels anew.
TEST(WindowPicture, TheItemIsBackWhenTheWindowIsShownAgain) {
    struct Case {
        const char* name;
        bool windowManager;
        const char* hide;
        const char* show;
    };
    const Case cases[] = {
        {"unmapped and mapped again", false, "windowunmap --sync", "windowmap --sync"},
        {"minimised and restored by a window manager", true, "windowminimize --sync",
         "windowactivate --sync 2>/dev/null"},
    };
    const fs::path shots = fs::path(PEILRAD_BINARY_DIR) / "window_loss";
    fs::create_directories(shots);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnXServer x;
        ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
        std::optional<WindowManager> wm;
        if (c.windowManager) {
            wm.emplace(x.display);
            ASSERT_TRUE(wm->running) << "openbox did not start (scripts/setup installs it)";
        }
        RunOptions o;
        o.screen = "";  // the whole screen
        o.display = x.display;
        WindowRun run(o);
        ASSERT_NE(run.window, 0u) << run.err();
        const std::vector<std::uint32_t> start = stillScreen(x.display, {});
        ASSERT_FALSE(start.empty()) << "the start screen never held still";
        ASSERT_TRUE(run.xdotool("mousemove --window " + run.id + " 790 590 key Return"));
        const std::vector<std::uint32_t> item = stillScreen(x.display, start);
        ASSERT_FALSE(item.empty()) << "the item never held still";

        ASSERT_TRUE(run.xdotool(std::string(c.hide) + " " + run.id));
        ASSERT_TRUE(testing::waitUntil([&] { return grabScreen(800, 600, x.display.c_str()) != item; }, 5))
            << "the window was not hidden";
        ASSERT_TRUE(run.xdotool(std::string(c.show) + " " + run.id));
        std::vector<std::uint32_t> back;
        testing::waitUntil(
            [&] {
                back = grabScreen(800, 600, x.display.c_str());
                return back == item;
            },
            5);
        const std::string name = c.windowManager ? "minimised" : "unmapped";
        writePng(shots / (name + "_before.png"), 800, 600, item.data());
        if (back.size() == item.size()) writePng(shots / (name + "_after.png"), 800, 600, back.data());
        EXPECT_EQ(firstDifference(item, back), "") << "first pixel before and after; pictures in " << shots;
        // The keys reach the window again: the cancel key ends the run with its record.
        ASSERT_TRUE(run.xdotool("key alt+x"));
        testing::ChildEnd end = testing::waitForProgram(run.pid, 10);
        EXPECT_FALSE(end.hung) << "the cancel key did not reach the window";
        EXPECT_EQ(run.suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,128,0\r\n\r\n");
        EXPECT_EQ(run.err(), "");
    }
}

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
