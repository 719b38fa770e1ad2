// Ways out of the program in a real window under Xvfb: stop signals while an item is on the
// screen, the window manager's close request, a cancel sound that is a FIFO, and the loss of the
// display. Run through tests/window/run_under_xvfb.sh; the display-loss case starts an Xvfb of
// its own, since it kills it.

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "run/suite_fixture.h"
#include "ways_out/child_run.h"

// Last: Xlib's macros (None, Status) would break the headers above.
#include <X11/Xlib.h>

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

// The program's window, once it is shown, on the display of the environment or `display`: the
// same window found twice a moment apart, since a window SDL makes while it starts may go away
// again (and a search that meets it going away fails).
unsigned long windowOf(pid_t pid, const std::string& display = "") {
    const std::string search = (display.empty() ? "" : "DISPLAY=" + display + " ") +
                               "xdotool search --onlyvisible --pid " + std::to_string(pid) +
                               " 2>/dev/null | tail -n1";
    unsigned long before = 0;
    for (int i = 0; i < 100; ++i) {
        const unsigned long now = std::strtoul(shell(search).c_str(), nullptr, 10);
        if (now != 0 && now == before) return now;
        before = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}

class WindowRun {
public:
    explicit WindowRun(
        const std::string& display = "",
        const std::function<void(const TempSuite&)>& prepare = [](const TempSuite&) {},
        const std::function<void()>& inChild = {}) {
        std::vector<std::string> env = {"PEILRAD_BACKEND=sdl", "PEILRAD_SCREEN=640x480",
                                        "PEILRAD_TRIALS=trials.csv", "-SDL_VIDEODRIVER", "-SDL_AUDIODRIVER"};
        if (!display.empty()) env.push_back("DISPLAY=" + display);
        prepare(suite);
        pid =
            testing::startProgram({suite.root(), commandLine("lese1", 1, 10, 0), env, out / "err", inChild});
        window = windowOf(pid, display);
    }
    ~WindowRun() {
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    std::string err() const { return testing::readBytes(out / "err"); }

    TempSuite suite;
    TempFolder out;
    pid_t pid = -1;
    unsigned long window = 0;
};

// A stop signal while item 1, answered, is on the screen: the cancel record with item 1 and the
// signal's status. Where R.DAT cannot be written (a folder holds the name), the log and standard
// error say so and the status is the fault's.
TEST(WaysOutWindow, StopSignalsWhileAnItemIsShown) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        for (bool writable : {true, false}) {
            SCOPED_TRACE(std::string(strsignal(sig)) + (writable ? "" : ", R.DAT a folder"));
            WindowRun run("", [writable](const TempSuite& s) {
                if (!writable) fs::create_directories(s / "exch/R.DAT");
            });
            ASSERT_NE(run.window, 0u) << run.err();
            const std::string w = std::to_string(run.window);
            // Enter hands over, the click answers item 1 once the needle has settled.
            ASSERT_EQ(std::system(("xdotool mousemove --window " + w + " 630 470 key Return").c_str()), 0);
            ASSERT_TRUE(testing::waitUntil([&] {
                std::system(("xdotool mousemove --window " + w + " 540 118 click 1").c_str());
                return run.suite.read("trials.csv").find("main,1,read,") != std::string::npos;
            })) << run.err();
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

// Started with standard input, output and error closed, as a menu program without a terminal may
// start it: the three descriptors are /dev/null in the running program, so the X connection
// cannot become standard error and take the program's messages into its stream; the cancel key
// ends the run with its record.
TEST(WaysOutWindow, ClosedStandardStreamsBecomeDevNull) {
    WindowRun run(
        "", [](const TempSuite&) {}, [] { ::close(0), ::close(1), ::close(2); });
    ASSERT_NE(run.window, 0u);
    for (int fd : {0, 1, 2}) {
        std::error_code ec;
        const fs::path target =
            fs::read_symlink("/proc/" + std::to_string(run.pid) + "/fd/" + std::to_string(fd), ec);
        EXPECT_EQ(target.string(), "/dev/null") << "descriptor " << fd;
    }
    ASSERT_EQ(
        std::system(
            ("xdotool mousemove --window " + std::to_string(run.window) + " 630 470 key alt+x").c_str()),
        0);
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
        WindowRun run("", [&c](const TempSuite& suite) {
            fs::create_directories(suite / "sounds/all");
            c.plant(suite / "sounds/all/bang1.wav");
        });
        ASSERT_NE(run.window, 0u) << run.err();
        ASSERT_EQ(
            std::system(
                ("xdotool mousemove --window " + std::to_string(run.window) + " 630 470 key alt+x").c_str()),
            0);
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
    TempFolder xfolder;
    const fs::path fdFile = xfolder / "display";
    pid_t xvfb = ::fork();
    if (xvfb == 0) {
        int fd = ::open(fdFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(fd, 3), ::dup2(null, 2), ::dup2(null, 1);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_TRUE(
        testing::waitUntil([&] { return testing::readBytes(fdFile).find('\n') != std::string::npos; }));
    std::string number = testing::readBytes(fdFile);
    const std::string display = ":" + number.substr(0, number.find('\n'));

    WindowRun run(display);
    ASSERT_NE(run.window, 0u) << run.err();
    ::kill(xvfb, SIGTERM);  // the server goes away and takes its lock file with it
    ::waitpid(xvfb, nullptr, 0);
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
