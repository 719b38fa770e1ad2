// Warning sounds in the real program, in a window under Xvfb with SDL's dummy audio driver: an
// answer given right after two warning sounds is timed like the same answer given without sounds,
// and its verdict shows as soon. SDL's closing of an audio device waits for the device's audio
// thread and then for the device to drain, three buffers of sound; done on the thread that reads
// input and draws, it froze the program, and a key that came meanwhile was stamped, and so timed,
// late. Run through tests/window/run_under_xvfb.sh.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "acceptance/check/screen_layout.h"
#include "acceptance/check/x_user.h"
#include "read_exercise/read_rig.h"
#include "ways_out/child_run.h"

// Last: Xlib's macros (None, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace peilrad {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
namespace ui = acceptance::layout;

constexpr int screenW = 800, screenH = 600;
// The row in which the layout tells the read item's states apart: its buttons' faces.
constexpr int buttonRow = 535;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The button row of the X screen, read on a connection of its own: a look takes a fraction of a
// millisecond where a whole screen takes several, so that the moment a state shows is known to
// about a millisecond, and the X server is hardly kept from the program's drawing.
class ButtonRow {
public:
    ButtonRow() : x_(XOpenDisplay(nullptr)) {}
    ~ButtonRow() {
        if (x_) XCloseDisplay(x_);
    }
    ButtonRow(const ButtonRow&) = delete;
    ButtonRow& operator=(const ButtonRow&) = delete;

    // A picture black but for the button row, for the layout's tests of the states.
    acceptance::Shot look() {
        acceptance::Shot shot;
        if (!x_) return shot;
        XImage* img = XGetImage(x_, DefaultRootWindow(x_), 0, buttonRow, screenW, 1, AllPlanes, ZPixmap);
        if (!img) return shot;
        shot.pixels.assign(static_cast<std::size_t>(screenW) * screenH, 0);
        for (int x = 0; x < screenW; ++x)
            shot.pixels[static_cast<std::size_t>(buttonRow) * screenW + x] =
                static_cast<std::uint32_t>(XGetPixel(img, x, 0) & 0xFFFFFF);
        XDestroyImage(img);
        return shot;
    }
    // Looks until `state` shows, for at most 20 s; the moment it was seen, or nothing.
    std::optional<Clock::time_point> waitFor(bool (*state)(const acceptance::Shot&)) {
        for (const auto end = Clock::now() + 20s; Clock::now() < end; std::this_thread::sleep_for(1ms)) {
            if (state(look())) return Clock::now();
        }
        return std::nullopt;
    }

private:
    Display* x_;
};

// How much later the answers after warnings may be timed and judged than those without, the
// quickest of each kind compared: a loaded machine delays some answers by tens of milliseconds,
// but hardly every one of a kind, and it never hastens one. A device closed on the input thread
// freezes it for 43 to 64 ms at each warning (three buffers of 21 ms), and for half a second
// with a buffer of the file's own rate and size.
constexpr double laterSeconds = 0.025;

class SoundWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run me through tests/window/run_under_xvfb.sh";
        ASSERT_TRUE(user.connected());
        // Without the praise sound, so that an answer without warnings asks for no sound at all.
        testing::Settings settings;
        settings.feedbackFlags = 0;
        suite.file("cfg/CVOR", testing::settingsText(settings));
        suite.replaceWith("texts/DE/lese1", "read_exercise/lesetest");
        fs::create_directories(suite / "sounds/all");
        fs::copy_file(fs::path(PEILRAD_SOURCE_DIR) / "demo/sounds/all/warn.wav",
                      suite / "sounds/all/warn.wav");
        program =
            testing::startProgram({suite.root(),
                                   testing::commandLine("lese1", 1, items, 0),
                                   {"PEILRAD_BACKEND=sdl", "-PEILRAD_SCREEN", "PEILRAD_TRIALS=trials.csv",
                                    "-SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"},
                                   out / "err",
                                   {}});
        ASSERT_GT(program, 0);
        ASSERT_TRUE(user.park());
    }

    void TearDown() override {
        if (program > 0 && ::waitpid(program, nullptr, WNOHANG) == 0) {
            ::kill(program, SIGKILL);
            ::waitpid(program, nullptr, 0);
        }
    }

    // Waits for the item and gives `keys` 10 ms apart in one go, while looking for the verdict;
    // gives the time from seeing the item to seeing the verdict.
    double answer(const std::string& name, const std::string& keys) {
        const std::optional<Clock::time_point> shown = row.waitFor(ui::readAnswerable);
        EXPECT_TRUE(shown) << name << ": no item";
        if (!shown) return 99;
        bool typed = false;
        std::thread typist([&] { typed = user.key("--delay 10 " + keys); });
        const std::optional<Clock::time_point> judged = row.waitFor(ui::readFeedback);
        typist.join();
        EXPECT_TRUE(typed) << name;
        EXPECT_TRUE(judged) << name << ": no verdict";
        user.save(name, user.screen());
        return judged ? secondsBetween(*shown, *judged) : 99;
    }

    static constexpr int items = 7;
    testing::TempSuite suite;
    testing::TempFolder out;
    acceptance::XUser user{fs::path(PEILRAD_BINARY_DIR) / "sound_window"};
    ButtonRow row;
    pid_t program = -1;
};

// The answer times of the trial log, item by item.
std::vector<double> loggedSeconds(const std::string& trials) {
    std::vector<double> times;
    for (std::size_t at = trials.find('\n'); at != std::string::npos && at + 1 < trials.size();) {
        const std::size_t end = trials.find('\n', at + 1);
        const std::size_t comma = trials.rfind(',', end);
        times.push_back(std::stod(trials.substr(comma + 1, end - comma - 1)));
        at = end;
    }
    return times;
}

TEST_F(SoundWindow, AnswersAfterTwoWarningSoundsAreTimedAndJudgedLikeAnswersWithout) {
    ASSERT_TRUE(user.waitFor("start", ui::startContinueShown));
    ASSERT_TRUE(user.key("Return"));
    // X begins no name of the list, a warning sound each; Shift is no letter, nothing at all. The
    // first item is not counted: its verdict is the first text of its size to be drawn, and its
    // warnings start SDL's audio. Then answers without sound and after warnings take turns.
    std::vector<double> verdicts;
    for (int k = 1; k <= items; ++k) {
        const bool warned = k % 2 == 1;
        verdicts.push_back(answer("item" + std::to_string(k), warned ? "x x Return" : "shift shift Return"));
        ASSERT_TRUE(user.key("Return"));
    }
    const auto last = Clock::now();
    const testing::ChildEnd end = testing::waitForProgram(program, 10);
    const double endSeconds = secondsBetween(last, Clock::now());
    program = -1;
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.status, 0) << testing::readBytes(out / "err");
    EXPECT_EQ(testing::readBytes(out / "err"), "");
    EXPECT_TRUE(suite.read("exch/R.DAT").starts_with("\"g\",")) << suite.read("exch/R.DAT");
    const std::string trials = suite.read("trials.csv");
    const std::vector<double> logged = loggedSeconds(trials);
    ASSERT_EQ(logged.size(), static_cast<std::size_t>(items)) << trials;

    // The program times an answer from the item's appearance to the Enter key, which comes the
    // same time after the item in every answer but for the test's look at the screen and the start
    // of xdotool, which can only add to it.
    double loggedWarned = 1e9, loggedQuiet = 1e9, verdictWarned = 1e9, verdictQuiet = 1e9;
    for (int k = 1; k <= items; ++k) {
        const bool warned = k % 2 == 1;
        const double time = logged[k - 1], verdict = verdicts[k - 1];
        std::printf("item %d %s: answer time %.4f s, verdict seen after %.4f s\n", k,
                    warned ? "after warnings" : "without sound ", time, verdict);
        if (k == 1) continue;
        double& timeOfKind = warned ? loggedWarned : loggedQuiet;
        double& verdictOfKind = warned ? verdictWarned : verdictQuiet;
        timeOfKind = std::min(timeOfKind, time);
        verdictOfKind = std::min(verdictOfKind, verdict);
    }
    std::printf("the end after the last key: %.3f s\n", endSeconds);
    EXPECT_LT(loggedWarned - loggedQuiet, laterSeconds) << trials;
    EXPECT_LT(verdictWarned - verdictQuiet, laterSeconds);
}

}  // namespace
}  // namespace peilrad
