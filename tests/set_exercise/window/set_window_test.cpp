// The forward button of the set exercise held down in a real window on the X server, with real
// X input from xdotool: the housing turns on the slow-then-fast schedule, and the picture after
// each step is on the X screen before the next step is due. Run through
// tests/window/run_under_xvfb.sh.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "compass/housing.h"
#include "platform/environment.h"
#include "platform/sdl/sdl_backend.h"
#include "set_exercise/set_form_rig.h"
#include "support/real_time_budgets.h"
#include "window/check/x_screenshot.h"

namespace peilrad {
namespace {

constexpr int screenW = 800, screenH = 600;
// Left of the dial and below the direction name: only the housing is drawn there.
constexpr int regionRight = 350, regionTop = 115, regionBottom = 460;

struct ShownStep {
    double at = 0;  // the clock once the X server shows it
    int direction = 0;
    int wrongPixels = 0;  // of the region, against the housing drawn alone at `direction`
};

// The housing alone at `direction` on the background, as the form draws it.
Surface housingAt(const Program& p, int direction) {
    Program copy;
    copy.metrics = p.metrics;
    copy.colours = p.colours;
    copy.task = p.task;
    copy.compass = p.compass;
    copy.compass.housingDirection = static_cast<std::int16_t>(direction);
    copy.compass.housingColour = 9;
    Surface s(screenW, screenH);
    s.clear(colourOf(copy.colours, 0));
    DrawHousing(compassContext(copy), s);
    return s;
}

TEST(SetWindow, AHeldTurnButtonTurnsSlowThenFastAndEveryStepIsShown) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run me through run_under_xvfb.sh";
    Environment env;
    env.vars["PEILRAD_SCREEN"] = std::to_string(screenW) + "x" + std::to_string(screenH);
    std::unique_ptr<Backend> sdl = makeSdlBackend(env);
    testing::SetFormRig rig(*sdl, 3, 45);
    FormStellPeilrad& form = *rig.form;
    EventLoop& loop = rig.loop;
    const Program& p = rig.program;

    // Instrumented handlers: when the press came and when Timer2 ticked.
    double pressedAt = -1;
    std::vector<double> ticks;
    auto down = form.LabelVorVor.onMouseDown;
    form.LabelVorVor.onMouseDown = [&](const MouseEvent& e) {
        pressedAt = loop.now();
        down(e);
    };
    auto tick = form.Timer2.onTick;
    form.Timer2.onTick = [&] {
        ticks.push_back(loop.now() - pressedAt);
        tick();
    };

    // Each presented screen with a new housing direction is read back from the X server.
    int lastDirection = -1;
    std::vector<ShownStep> shown;
    rig.watched.onPresent = [&](const Surface&) {
        if (!form.answerOpen() || p.compass.housingDirection == lastDirection) return;
        lastDirection = p.compass.housingDirection;
        const std::vector<std::uint32_t> x = grabScreen(regionRight, regionBottom);
        ShownStep step{loop.now(), lastDirection, -1};
        if (x.size() == static_cast<std::size_t>(regionRight) * regionBottom) {
            const Surface want = housingAt(p, lastDirection);
            step.wrongPixels = 0;
            for (int y = regionTop; y < regionBottom; ++y)
                for (int xx = 0; xx < regionRight; ++xx)
                    step.wrongPixels +=
                        x[static_cast<std::size_t>(y) * regionRight + xx] != want.pixel(xx, y).pixel();
        }
        shown.push_back(step);
    };

    form.show();
    const Label& button = form.LabelVorVor;
    const int bx = static_cast<int>(button.left + button.width / 2),
              by = static_cast<int>(button.top + button.height / 2);
    std::atomic<bool> released = false;
    std::thread user([&] {
        const std::string cmd =
            "xdotool search --sync --onlyvisible --name quindel >/dev/null && xdotool mousemove " +
            std::to_string(bx) + " " + std::to_string(by) + " sleep 0.3 mousedown 1 sleep 0.95 mouseup 1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        released = true;
    });
    // The run ends half a second after the release has been sent.
    double releasedAt = -1;
    Timer watch(form, "watch");
    watch.setInterval(50);
    watch.onTick = [&] {
        if (!released) return;
        if (releasedAt < 0) releasedAt = loop.now();
        if (loop.now() - releasedAt > 0.5) loop.endProgram(0);
    };
    loop.run();
    user.join();

    ASSERT_GE(pressedAt, 0) << "the press did not reach the button";
    if (!testing::realTimeBudgetsChecked()) {
        // How many ticks fit into the held second is the schedule itself; what was shown must
        // still be what the form drew.
        for (std::size_t k = 0; k < shown.size(); ++k)
            EXPECT_EQ(shown[k].wrongPixels, 0) << "step " << k << " is not what the X server shows";
        GTEST_SKIP() << "real-time budgets are not checked under the sanitizers";
    }
    ASSERT_EQ(shown.size(), 6u) << "the item and five steps";
    const int start = shown[0].direction;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].direction, ((start - 45 * static_cast<int>(k)) % 360 + 360) % 360) << "step " << k;
        EXPECT_EQ(shown[k].wrongPixels, 0) << "step " << k << " is not what the X server shows";
    }
    // Ticks 500 ms after the press (no step), then every 100 ms a step.
    ASSERT_GE(ticks.size(), 5u);
    const double due[] = {0.5, 0.6, 0.7, 0.8, 0.9};
    for (std::size_t k = 0; k < 5; ++k) {
        std::printf("tick %zu: %.1f ms after the press\n", k, ticks[k] * 1e3);
        EXPECT_NEAR(ticks[k], due[k], 0.015) << "tick " << k;
    }
    EXPECT_EQ(ticks.size(), 5u) << "ticks after the release";
    // Step 1 came with the press; steps 2 to 5 with the ticks at 600 to 900 ms. Each picture is
    // on the X server before the next step is due.
    const double nextDue[] = {0.6, 0.7, 0.8, 0.9, 1.0};
    for (std::size_t k = 1; k < shown.size(); ++k) {
        const double onScreen = shown[k].at - pressedAt;
        std::printf("step %zu: on the X screen %.1f ms after the press\n", k, onScreen * 1e3);
        EXPECT_LT(onScreen, nextDue[k - 1]) << "step " << k;
        if (k >= 2) {
            EXPECT_GE(onScreen, ticks[k - 1]) << "step " << k;
        }
    }
    EXPECT_FALSE(form.Timer2.enabled());
}

}  // namespace
}  // namespace peilrad
