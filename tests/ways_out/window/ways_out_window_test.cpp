// Ways out of the program in a real window under Xvfb: stop signals while an item is on the
// screen, standard streams closed at the start, the window manager's close request, a cancel
// sound that is a FIFO, and the loss of the display. Run through tests/window/run_under_xvfb.sh; the
// display-loss case starts an Xvfb of its own, since it kills it.

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "run/suite_fixture.h"
#include "ways_out/child_run.h"
#include "ways_out/window/window_run.h"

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

// A stop signal while item 1, answered, is on the screen: the cancel record with item 1 and the
// signal's status. Where R.DAT cannot be written (a folder holds the name), the log and standard
// error say so and the status is the fault's.
TEST(WaysOutWindow, StopSignalsWhileAnItemIsShown) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        for (bool writable : {true, false}) {
            SCOPED_TRACE(std::string(strsignal(sig)) + (writable ? "" : ", R.DAT a folder"));
            RunOptions o;
            o.prepare = [writable](const TempSuite& s) {
                if (!writable) fs::create_directories(s / "exch/R.DAT");
            };
            WindowRun run(o);
            ASSERT_NE(run.window, 0u) << run.err();
            ASSERT_TRUE(run.answerTheFirstItem()) << run.err();
            ::kill(run.pid, sig);
            testing::ChildEnd end = testing::waitForProgram(run.pid, 10);
            ASSERT_FALSE(end.hung);
            if (writable) {
                EXPECT_EQ(end.status, 128 + sig) << run.err();
                EXPECT_TRUE(run.suite.read("exch/R.DAT").starts_with("\"c\",1,3,\"A\",129,128,0\r\n 90, "))
                    << run.suite.read("exch/R.DAT");
                EXPECT_EQ(run.err(), "") << "no audio-library complaints, no faults";
                EXPECT_FALSE(fs::exists(run.suite / "exch/errwin.dat"));
            } else {
                EXPECT_EQ(end.status, 3) << run.err();
                EXPECT_TRUE(fs::is_directory(run.suite / "exch/R.DAT"));
                const std::string log = run.suite.read("exch/errwin.dat");
                EXPECT_NE(log.find("peilrad,writeCancel,75,Pfad-/Dateizugriffsfehler,Datei: exch\\R.DAT\r\n"),
                          std::string::npos)
                    << log;
                EXPECT_NE(run.err().find("peilrad: Abbruchsatz nicht geschrieben: "), std::string::npos)
                    << run.err();
            }
        }
    }
}

// A stop signal that comes while the window is still being made (here: already pending when the
// program starts) is held until the program listens, and then ends the run with its record
// rather than the process at once.
TEST(WaysOutWindow, AStopSignalBeforeTheWindowIsUpStillLeavesTheRecord) {
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        TempSuite suite;
        TempFolder out;
        testing::writeBytes(suite / "exch/R.DAT", "an earlier run's record\r\n");
        const pid_t pid = testing::startProgram(
            {suite.root(),
             testing::commandLine("lese1", 1, 10, 0),
             {"PEILRAD_BACKEND=sdl", "PEILRAD_SCREEN=640x480", "-SDL_VIDEODRIVER", "-SDL_AUDIODRIVER"},
             out / "err",
             [sig] {
                 sigset_t one;
                 sigemptyset(&one);
                 sigaddset(&one, sig);
                 ::sigprocmask(SIG_BLOCK, &one, nullptr);
                 ::kill(::getpid(), sig);  // pending across exec, blocked until the program takes it
             }});
        testing::ChildEnd end = testing::waitForProgram(pid, 20);
        ASSERT_FALSE(end.hung);
        EXPECT_TRUE(end.exited) << "killed by signal " << end.killedBy;
        EXPECT_EQ(end.status, 128 + sig) << testing::readBytes(out / "err");
        EXPECT_EQ(suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,128,0\r\n\r\n");
    }
}

// Started with standard input, output and error closed, as a menu program without a terminal may
// start it: the three descriptors are /dev/null in the running program, so the X connection
// cannot become standard error and take the program's messages into its stream; the cancel key
// ends the run with its record.
TEST(WaysOutWindow, ClosedStandardStreamsBecomeDevNull) {
    RunOptions o;
    o.inChild = [] { ::close(0), ::close(1), ::close(2); };
    WindowRun run(o);
    ASSERT_NE(run.window, 0u);
    for (int fd : {0, 1, 2}) {
        std::error_code ec;
        const fs::path target =
            fs::read_symlink("/proc/" + std::to_string(run.pid) + "/fd/" + std::to_string(fd), ec);
        EXPECT_EQ(target.string(), "/dev/null") << "descriptor " << fd;
    }
    ASSERT_TRUE(run.xdotool("mousemove --window " + run.id + " 630 470 key alt+x"));
    testing::ChildEnd end = testing::waitForProgram(run.pid, 10);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(run.suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,128,0\r\n\r\n");
}

// What a window manager sends when the trainee closes the window: WM_DELETE_WINDOW.
TEST(WaysOutWindow, TheWindowManagersCloseRequestEndsWithTheRecord) {
    WindowRun run;
    ASSERT_NE(run.window, 0u) << run.err();
    std::unique_ptr<Display, int (*)(Display*)> x(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(x);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = run.window;
    e.xclient.message_type = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x.get(), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.get(), run.window, False, NoEventMask, &e);
    XFlush(x.get());
    testing::ChildEnd end = testing::waitForProgram(run.pid, 10);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.status, 0) << run.err();
    EXPECT_EQ(run.suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,128,0\r\n\r\n");
}

// The cancel sound on a machine without a sound card: a FIFO that nobody writes is not waited
// for, since the record is written first and only a regular file is played; a real WAV plays
// silently, without the audio library's complaints on standard error. The other sounds are
// missing, which is silent too.
TEST(WaysOutWindow, TheCancelSoundNeitherHoldsUpTheRecordNorComplains) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a WAV",
         [](const fs::path& f) {
             fs::copy_file(fs::path(PEILRAD_SOURCE_DIR) / "demo/sounds/all/bang1.wav", f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.prepare = [&c](const TempSuite& suite) {
            fs::create_directories(suite / "sounds/all");
            c.plant(suite / "sounds/all/bang1.wav");
        };
        WindowRun run(o);
        ASSERT_NE(run.window, 0u) << run.err();
        ASSERT_TRUE(run.xdotool("mousemove --window " + run.id + " 630 470 key alt+x"));
        testing::ChildEnd end = testing::waitForProgram(run.pid, 10);
        ASSERT_FALSE(end.hung) << "waited on the cancel sound";
        EXPECT_EQ(end.status, 0) << run.err();
        EXPECT_EQ(run.suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,128,0\r\n\r\n");
        EXPECT_EQ(run.err(), "");
    }
}

// The X server goes away under a running window: Xlib's fatal-error path writes the log line and
// the cancel record before the process ends with the fault status.
TEST(WaysOutWindow, LosingTheDisplayEndsWithTheRecord) {
    OwnXServer x;
    ASSERT_FALSE(x.display.empty());
    const std::string display = x.display;
    RunOptions o;
    o.display = display;
    WindowRun run(o);
    ASSERT_NE(run.window, 0u) << run.err();
    x.stop();
    testing::ChildEnd end = testing::waitForProgram(run.pid, 10);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.status, 3) << run.err();
    EXPECT_EQ(run.suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,128,0\r\n\r\n");
    const std::string log = run.suite.read("exch/errwin.dat");
    EXPECT_NE(log.find("peilrad,main,51,Verbindung zum Bildschirm verloren\r\n"), std::string::npos) << log;
    EXPECT_NE(run.err().find("Verbindung zum Bildschirm verloren (DISPLAY=\"" + display + "\")"),
              std::string::npos)
        << run.err();
}

}  // namespace
}  // namespace peilrad
