// The real window under Xvfb: the test form of window_probe is driven with real X input through
// xdotool, and what it logs, what the X server shows and what it costs while idle are checked.
// Run through run_under_xvfb.sh, which provides DISPLAY.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/png_file.h"
#include "x_screenshot.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path workDir = fs::path(PEILRAD_BINARY_DIR) / "window_test";
const fs::path logFile = workDir / "probe.log";
const fs::path dumpFile = workDir / "probe_screen.raw";

pid_t probe = 0;
std::size_t logMark = 0;  // lines of the log that earlier tests have read

std::vector<std::string> logLines() {
    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Waits until a line starting with `prefix` appears after the mark; returns the lines from the
// mark up to that line and moves the mark past it.
std::vector<std::string> waitFor(const std::string& prefix, std::chrono::milliseconds limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        auto lines = logLines();
        for (std::size_t i = logMark; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                std::vector<std::string> got(lines.begin() + static_cast<long>(logMark),
                                             lines.begin() + static_cast<long>(i) + 1);
                logMark = i + 1;
                return got;
            }
        }
        std::this_thread::sleep_for(20ms);
    }
    ADD_FAILURE() << "the probe never logged \"" << prefix << "\"";
    return {};
}

void xdotool(const std::string& args) {
    std::string cmd = "xdotool " + args;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// Lines starting with `prefix`, without the prefix's word and anything after `cut`.
std::vector<std::string> select(const std::vector<std::string>& lines, const std::string& prefix,
                                const std::string& cut = " at ") {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.rfind(prefix, 0) != 0) continue;
        std::string rest = l.substr(prefix.size());
        if (auto c = rest.find(cut); c != std::string::npos) rest = rest.substr(0, c);
        out.push_back(rest);
    }
    return out;
}

std::uint64_t cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::vector<std::string> f;
    for (std::string w; rest >> w;)
        f.push_back(w);
    // utime and stime are fields 14 and 15 of the whole line, 12 and 13 after the name.
    return std::stoull(f.at(11)) + std::stoull(f.at(12));
}

class RealWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run me through run_under_xvfb.sh";
        fs::create_directories(workDir);
        fs::remove(logFile);
        fs::remove(dumpFile);
        probe = fork();
        if (probe == 0) {
            setenv("PEILRAD_BACKEND", "sdl", 1);
            unsetenv("PEILRAD_SCREEN");
            execl(PEILRAD_WINDOW_PROBE, "window_probe", logFile.c_str(), dumpFile.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(probe, 0);
        waitFor("paint");
        // Without a window manager, keys go to the window under the pointer.
        xdotool("search --sync --onlyvisible --name peilrad >/dev/null");
        xdotool("mousemove 600 500");
        std::this_thread::sleep_for(300ms);
    }

    static void TearDownTestSuite() {
        if (probe <= 0) return;
        // The close request comes while a message box is open: it confirms the box and then
        // closes the program.
        xdotool("key F5");
        waitFor("box frame");
        kill(probe, SIGTERM);  // a close request, like the window manager's
        int status = 0;
        waitpid(probe, &status, 0);
        auto lines = logLines();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "probe status " << status;
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "box returned");
        EXPECT_EQ(lines.back(), "close") << "the close request did not reach the program";
    }
};

TEST_F(RealWindow, KeysArriveAsVirtualKeyCodesWithModifierBits) {
    xdotool("key --delay 60 alt+x ctrl+c shift+Tab KP_Add Return Left Up Right Down F4");
    auto lines = waitFor("keydown 115");
    // Modifier keys come as key-downs of their own (16 Shift, 17 Ctrl, 18 Alt).
    std::vector<std::string> want = {"18 4", "88 4", "17 2", "67 2", "16 1", "9 1",  "107 0",
                                     "13 0", "37 0", "38 0", "39 0", "40 0", "115 0"};
    EXPECT_EQ(select(lines, "keydown "), want);
    // Alt+X types nothing; Ctrl+C types 3, Shift+Tab 9, keypad + "+", Enter 13.
    std::vector<std::string> typed = {"3", "9", "43", "13"};
    EXPECT_EQ(select(lines, "keypress "), typed);
}

TEST_F(RealWindow, PunctuationKeysArriveAsTheCodesOfTheirCharacters) {
    // The X server's US layout: "+" is Shift and the "=" key.
    xdotool("key --delay 60 equal minus comma period plus slash F4");
    auto lines = waitFor("keydown 115");
    std::vector<std::string> want = {"187 0", "189 0", "188 0", "190 0", "16 1", "187 1", "191 0", "115 0"};
    EXPECT_EQ(select(lines, "keydown "), want);
}

TEST_F(RealWindow, InputIsStampedWhenItArrivesNotWhenItIsHandled) {
    // F3 keeps the program busy for 0.6 s; the K pressed 0.2 s into that is handled only after,
    // but carries the time it arrived.
    xdotool("key F3 sleep 0.2 key k");
    auto lines = waitFor("keydown 75");
    double f3At = -1, kAt = -1, kHandled = -1;
    for (const std::string& l : lines) {
        double at = 0, handled = 0;
        int code = 0, mods = 0;
        if (std::sscanf(l.c_str(), "keydown %d %d at %lf handled %lf", &code, &mods, &at, &handled) != 4)
            continue;
        if (code == 114) f3At = at;
        if (code == 75) {
            kAt = at;
            kHandled = handled;
        }
    }
    ASSERT_GE(f3At, 0);
    ASSERT_GE(kAt, 0);
    EXPECT_GT(kAt - f3At, 0.1);
    EXPECT_LT(kAt - f3At, 0.5) << "K was stamped when it was handled";
    EXPECT_GT(kHandled - f3At, 0.55) << "K was handled during the busy wait";
}

TEST_F(RealWindow, AClickLandsOnTheLabelUnderThePointer) {
    xdotool("mousemove 260 60 click 1");
    auto a = waitFor("LabelA click");
    EXPECT_EQ(select(a, "Label", "\n"), (std::vector<std::string>{"A down", "A up", "A click"}));
    xdotool("mousemove 420 60 click 1");
    auto b = waitFor("LabelB click");
    EXPECT_EQ(select(b, "Label", "\n"), (std::vector<std::string>{"B down", "B up", "B click"}));
    xdotool("mousemove 600 500 click 1");
    auto free = waitFor("form down");
    EXPECT_EQ(select(free, "form down "), (std::vector<std::string>{"1 600 500"}));
}

TEST_F(RealWindow, ADoubleClickIsReportedAsOne) {
    std::this_thread::sleep_for(600ms);  // no double click with the earlier test's clicks
    xdotool("mousemove 260 60 click --repeat 2 --delay 80 1");
    auto lines = waitFor("LabelA dblclick");
    auto rest = waitFor("LabelA up");
    lines.insert(lines.end(), rest.begin(), rest.end());
    EXPECT_EQ(select(lines, "Label", "\n"),
              (std::vector<std::string>{"A down", "A up", "A click", "A dblclick", "A up"}));
}

TEST_F(RealWindow, QuickClicksTwentyPixelsApartAreTwoPresses) {
    std::this_thread::sleep_for(600ms);  // no double click with the earlier test's clicks
    // Both clicks fall well inside the double-click time; F4 marks the end.
    xdotool("mousemove 230 60 click 1 mousemove 250 60 click 1 key F4");
    auto lines = waitFor("keydown 115");
    EXPECT_EQ(select(lines, "Label", "\n"),
              (std::vector<std::string>{"A down", "A up", "A click", "A down", "A up", "A click"}));
    xdotool("mousemove 600 500");
}

TEST_F(RealWindow, TheScreenShowsTheFormsPicture) {
    xdotool("key F2");
    auto lines = waitFor("dumped");
    ASSERT_FALSE(lines.empty());
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "dumped %dx%d", &w, &h), 2);
    EXPECT_EQ(w, 800);  // the full screen of the Xvfb display
    EXPECT_EQ(h, 600);
    std::this_thread::sleep_for(200ms);

    std::vector<std::uint32_t> composed(static_cast<std::size_t>(w) * h);
    std::ifstream(dumpFile, std::ios::binary)
        .read(reinterpret_cast<char*>(composed.data()), static_cast<std::streamsize>(composed.size() * 4));

    std::vector<std::uint32_t> shot = grabScreen(w, h);
    ASSERT_EQ(shot.size(), composed.size()) << "cannot read the screen";
    peilrad::writePng(workDir / "screenshot.png", w, h, shot.data());
    peilrad::writePng(workDir / "composed.png", w, h, composed.data());

    // The form's own colours where it drew them: background, the red box, label A, label B.
    auto at = [&](int x, int y) { return shot[static_cast<std::size_t>(y) * w + x]; };
    EXPECT_EQ(at(5, 5), 0x0060A0u);
    EXPECT_EQ(at(60, 50), 0xFF0000u);
    EXPECT_EQ(at(210, 45), 0xFFFF00u);
    EXPECT_EQ(at(365, 75), 0xFF00FFu);
    EXPECT_EQ(at(360, 40), 0x000000u);  // label B's border
    for (std::size_t i = 0; i < shot.size(); ++i) {
        if (shot[i] != composed[i]) {
            ADD_FAILURE() << "first differing pixel (" << i % w << ", " << i / w << "): screen " << std::hex
                          << shot[i] << ", composed " << composed[i] << "; pictures in " << workDir;
            break;
        }
    }
}

// Reads the "box frame L T R B ok L T R B" line of the probe.
bool boxPlace(const std::vector<std::string>& lines, int frame[4], int ok[4]) {
    for (const std::string& l : lines) {
        if (std::sscanf(l.c_str(), "box frame %d %d %d %d ok %d %d %d %d", &frame[0], &frame[1], &frame[2],
                        &frame[3], &ok[0], &ok[1], &ok[2], &ok[3]) == 8)
            return true;
    }
    return false;
}

bool logged(const std::string& prefix) {
    auto lines = logLines();
    for (std::size_t i = logMark; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return true;
    return false;
}

TEST_F(RealWindow, TheMessageBoxIsDrawnInTheWindowAndOnlyItsKeysAndButtonConfirmIt) {
    xdotool("key F5");
    int frame[4], ok[4];
    ASSERT_TRUE(boxPlace(waitFor("box frame"), frame, ok));
    std::this_thread::sleep_for(300ms);
    const int w = 800, h = 600;
    std::vector<std::uint32_t> shot = grabScreen(w, h);
    ASSERT_EQ(shot.size(), static_cast<std::size_t>(w * h)) << "cannot read the screen";
    peilrad::writePng(workDir / "message_box.png", w, h, shot.data());
    auto at = [&](int x, int y) { return shot[static_cast<std::size_t>(y) * w + x]; };
    EXPECT_LE(std::abs(frame[0] + frame[2] - w), 1);  // centred
    EXPECT_LE(std::abs(frame[1] + frame[3] - h), 1);
    EXPECT_EQ(at(frame[0] + 1, frame[1] + 1), 0xFFFFFFu);  // the frame's light edge
    EXPECT_EQ(at(frame[2] - 1, frame[3] - 1), 0x000000u);  // its dark edge
    EXPECT_EQ(at(frame[2] - 5, frame[1] + 5), 0x000080u);  // the title bar
    EXPECT_EQ(at(ok[0], ok[1]), 0x000000u);                // the OK button's outline
    EXPECT_EQ(at(ok[0] + 1, ok[1] + 1), 0xFFFFFFu);        // its light edge
    EXPECT_EQ(at(ok[2] - 2, ok[3] - 2), 0x808080u);        // its shadow
    EXPECT_EQ(at(5, 5), 0x0060A0u);                        // the form around the box

    xdotool("key --delay 60 a Tab");
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(logged("box returned")) << "a letter or Tab confirmed the box";
    xdotool("key Return");
    waitFor("box returned");

    xdotool("key F5");
    ASSERT_TRUE(boxPlace(waitFor("box frame"), frame, ok));
    std::this_thread::sleep_for(200ms);
    xdotool("mousemove " + std::to_string(frame[0] + 8) + " " + std::to_string(frame[3] - 8) + " click 1");
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(logged("box returned")) << "a click beside the button confirmed the box";
    xdotool("mousemove " + std::to_string((ok[0] + ok[2]) / 2) + " " + std::to_string((ok[1] + ok[3]) / 2) +
            " click 1");
    waitFor("box returned");
    xdotool("mousemove 600 500");
    std::this_thread::sleep_for(300ms);
    shot = grabScreen(w, h);
    ASSERT_EQ(shot.size(), static_cast<std::size_t>(w * h));
    EXPECT_EQ(at((frame[0] + frame[2]) / 2, frame[1] + 5), 0x0060A0u) << "the box is still on the screen";
}

TEST_F(RealWindow, IdleWindowUsesUnderOnePercentOfACore) {
    std::this_thread::sleep_for(1s);
    const std::uint64_t before = cpuTicks(probe);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(5s);
    const std::uint64_t after = cpuTicks(probe);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double percent =
        100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    std::cout << "idle CPU of the window over " << seconds << " s: " << percent << " % of one core ("
              << after - before << " ticks of " << sysconf(_SC_CLK_TCK) << " per second)\n";
    RecordProperty("idle_cpu_percent", std::to_string(percent));
    EXPECT_LT(percent, 1.0);
}

}  // namespace
