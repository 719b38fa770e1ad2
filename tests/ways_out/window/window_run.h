#pragma once
// build/peilrad in a real window under Xvfb, as the ways-out tests start it: a read exercise of 10
// items without a sample block, found on the screen by its process, driven by xdotool; and an
// X server of a test's own for the cases that kill it or put a window manager on it.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "run/suite_fixture.h"
#include "ways_out/child_run.h"

namespace peilrad::testing {

namespace fs = std::filesystem;

inline std::string shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        ::pclose(p);
    }
    return out;
}

inline std::string onDisplay(const std::string& display) {
    return display.empty() ? "" : "DISPLAY=" + display + " ";
}

// An Xvfb of the test's own, 800x600, stopped with the object.
class OwnXServer {
public:
    OwnXServer() {
        const fs::path fdFile = folder / "display";
        pid_ = ::fork();
        if (pid_ == 0) {
            int fd = ::open(fdFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(fd, 3), ::dup2(null, 2), ::dup2(null, 1);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp",
                     "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (testing::waitUntil([&] { return testing::readBytes(fdFile).find('\n') != std::string::npos; })) {
            const std::string number = testing::readBytes(fdFile);
            display = ":" + number.substr(0, number.find('\n'));
        }
    }
    ~OwnXServer() { stop(); }
    // The server goes away, and takes its lock file with it.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    TempFolder folder;
    std::string display;  // empty when the server did not start

private:
    pid_t pid_ = -1;
};

// The program's window, once it is shown: the same window found twice a moment apart, since a
// window SDL makes while it starts may go away again.
inline unsigned long windowOf(pid_t pid, const std::string& display) {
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
    std::function<void(const TempSuite&)> prepare = [](const TempSuite&) {};  // the suite, before the start
    std::function<void()> inChild;  // in the child just before the program starts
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
        o.prepare(suite);
        pid = testing::startProgram(
            {suite.root(), commandLine("lese1", 1, 10, 0), env, out / "err", o.inChild});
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
    // Enter hands over from the start screen to item 1; the click on the first direction answers
    // it once the needle has settled.
    bool answerTheFirstItem() const {
        if (!xdotool("mousemove --window " + id + " 630 470 key Return")) return false;
        return testing::waitUntil([&] {
            xdotool("mousemove --window " + id + " 540 118 click 1");
            return suite.read("trials.csv").find("main,1,read,") != std::string::npos;
        });
    }

    TempSuite suite;
    TempFolder out;
    std::string display;
    pid_t pid = -1;
    unsigned long window = 0;
    std::string id;  // the window, for xdotool
};

}  // namespace peilrad::testing
