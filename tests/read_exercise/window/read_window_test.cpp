// The read exercise in a real window under Xvfb, driven by real X keys through xdotool: the X
// server shows, pixel for pixel, what the same steps compose headless, and a run that is killed
// keeps the trial-log rows of the answers it had. Run through tests/window/run_under_xvfb.sh.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/png_file.h"
#include "read_exercise/read_rig.h"
#include "window/check/x_screenshot.h"

namespace peilrad {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int screenW = 800, screenH = 600;
const fs::path shots = fs::path(PEILRAD_BINARY_DIR) / "read_window";

void xdotool(const std::string& args) {
    const std::string cmd = "xdotool " + args;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// Pixels in which two screens differ.
int differences(const std::vector<std::uint32_t>& a, const Surface& b) {
    int n = 0;
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x)
            n += a[static_cast<std::size_t>(y) * screenW + x] != b.pixel(x, y).pixel();
    return n;
}

class ReadWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run me through run_under_xvfb.sh";
        fs::create_directories(shots);
        suite.file("cfg/CVOR", testing::settingsText({}));
        suite.replaceWith("texts/DE/lese1", "read_exercise/lesetest");
        program = fork();
        if (program == 0) {
            if (::chdir(suite.root().c_str()) != 0) _exit(126);
            setenv("PEILRAD_BACKEND", "sdl", 1);
            unsetenv("PEILRAD_SCREEN");
            setenv("PEILRAD_TRIALS", "trials.csv", 1);
            const std::string cmd = testing::commandLine("lese1", 1, 3, 0);
            const std::string exe = std::string(PEILRAD_BINARY_DIR) + "/peilrad";
            execl(exe.c_str(), "peilrad", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(program, 0);
        xdotool("search --sync --onlyvisible --name quindel >/dev/null");
        // Without a window manager, keys go to the window under the pointer.
        xdotool("mousemove 790 590");
        std::this_thread::sleep_for(300ms);
    }

    void TearDown() override {
        if (program > 0 && ::waitpid(program, nullptr, WNOHANG) == 0) {
            kill(program, SIGKILL);
            ::waitpid(program, nullptr, 0);
        }
    }

    // The same key for the real window and the headless double; then waits until the X screen
    // shows what the double composes, and saves both.
    void step(const std::string& xkey, int vkey, const std::string& name) {
        xdotool("key " + xkey);
        headless.key(vkey);
        const Surface& expected = headless.loop.composeScreen();
        std::vector<std::uint32_t> shot;
        auto end = std::chrono::steady_clock::now() + 8s;
        int wrong = -1;
        do {
            std::this_thread::sleep_for(100ms);
            shot = grabScreen(screenW, screenH);
            ASSERT_EQ(shot.size(), static_cast<std::size_t>(screenW) * screenH) << "cannot read the X screen";
            wrong = differences(shot, expected);
        } while (wrong != 0 && std::chrono::steady_clock::now() < end);
        writePng(shots / (name + "_x.png"), screenW, screenH, shot.data());
        expected.savePng(shots / (name + "_headless.png"));
        EXPECT_EQ(wrong, 0) << name << ": the X screen differs from the headless one in " << wrong
                            << " pixels";
    }

    testing::TempSuite suite;
    testing::ReadRig headless{{}, 3, 0, 1, "lesetest", screenW, screenH};
    pid_t program = 0;
};

TEST_F(ReadWindow, ItemRightAndWrongAnswerLookAsHeadlessAndAKilledRunKeepsItsTrialRows) {
    headless.startUp();
    // Seed 99: entry 1 is right in the first item, entry 6 in the second.
    step("Return", vk::enter, "item1");
    step("Return", vk::enter, "right");
    ASSERT_EQ(headless.lese.Labelfeedback.caption, "richtig");
    step("KP_Add", vk::add, "item2");
    step("Down", vk::down, "item2_entry2");
    step("Return", vk::enter, "wrong");
    ASSERT_EQ(headless.lese.Labelfeedback.caption, "Falsch, um 180 Grad daneben");

    kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    program = 0;
    const std::string trials = suite.read("trials.csv");
    const std::string header =
        "block,item,exercise,rotation,needle_index,housing_index,answer_index,target_direction,response,"
        "error_deg,time_s\n";
    ASSERT_TRUE(trials.starts_with(header + "main,1,read,0,2,2,0,,1,0,")) << trials;
    EXPECT_NE(trials.find("\nmain,2,read,0,2,5,5,,2,180,"), std::string::npos) << trials;
    EXPECT_EQ(std::count(trials.begin(), trials.end(), '\n'), 3) << trials;
    EXPECT_FALSE(fs::exists(suite / "exch/R.DAT")) << "killed, the run wrote nothing more";
}

}  // namespace
}  // namespace peilrad
