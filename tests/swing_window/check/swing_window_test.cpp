// The needle swing in a real window on the X server: every step reaches the screen, and the
// steps come 70 ms apart. Run through tests/window/run_under_xvfb.sh.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "compass/dial_needle.h"
#include "compass/swing_pace.h"
#include "display/colours.h"
#include "platform/environment.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/sdl/sdl_backend.h"
#include "run/program.h"
#include "support/real_time_budgets.h"
#include "window/check/x_screenshot.h"

namespace peilrad {
namespace {

constexpr int screenW = 800, screenH = 600;

// The loop's pace, with the clock read the moment each frame has gone to the X server. With
// `grab`, the screen is read back after every frame, which costs time: only for the frames.
class WatchedPace final : public SwingPace {
public:
    WatchedPace(EventLoop& loop, bool grab) : loop_(loop), inner_(loop), grab_(grab) {}
    double now() override { return inner_.now(); }
    void wait(double seconds) override { inner_.wait(seconds); }
    void present() override {
        const double before = loop_.now();
        handedOver.push_back(before);
        inner_.present();
        presented.push_back(loop_.now());
        presentCost.push_back(presented.back() - before);
        if (grab_) screens.push_back(grabScreen(screenW, screenH));
    }

    std::vector<double> handedOver;  // the clock as each frame goes to the window
    std::vector<double> presented;   // ... and once the window has it
    std::vector<double> presentCost;
    std::vector<std::vector<std::uint32_t>> screens;

private:
    EventLoop& loop_;
    LoopPace inner_;
    bool grab_;
};

class SwingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run me through run_under_xvfb.sh";
        Environment env;
        env.vars["PEILRAD_SCREEN"] = std::to_string(screenW) + "x" + std::to_string(screenH);
        backend = makeSdlBackend(env);
        loop = std::make_unique<EventLoop>(*backend);
        form = std::make_unique<Form>(*loop, "FormLesePeilrad");
        for (int n = 0; n < 16; ++n)
            p.colours.colourTable[static_cast<std::size_t>(n)] = {static_cast<std::uint8_t>(15 * n),
                                                                  static_cast<std::uint8_t>(250 - 13 * n),
                                                                  static_cast<std::uint8_t>(60 + 9 * n)};
        p.metrics = setupScreenMetrics(-1, -1, screenW, screenH, 96, 96);
        p.task.dialCentreX = 349;
        p.task.dialCentreY = 310;
        p.task.needleSwing = true;
        form->setBackColour(colourOf(p.colours, 0));
        form->show();
        loop->doEvents();
    }

    // One item's compass: a fresh dial, then the swing.
    void swing(WatchedPace& pace, double baseAngle) {
        form->cls();
        DrawDial(compassContext(p), form->surface());
        p.compass.needleBaseAngle = baseAngle;
        SwingNeedle(compassContext(p), form->surface(), pace);
    }

    Program p;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<EventLoop> loop;
    std::unique_ptr<Form> form;
};

TEST_F(SwingWindow, EveryStepReachesTheScreen) {
    WatchedPace pace(*loop, true);
    swing(pace, 1.0);
    ASSERT_EQ(pace.screens.size(), 12u);
    // The needle region of the X screen after each step against the needle of that step: the
    // angle is recomputed from the random numbers the swing took.
    Program replay;
    replay.task = p.task;
    replay.metrics = p.metrics;
    replay.colours = p.colours;
    RandomSource rs;  // the program's source is still at its default seed: replay it
    const double amplitude = std::round(2 * rs.next() + 1);
    const double side = rs.next() > 0.5 ? 1 : -1;
    Surface expected(screenW, screenH);
    for (int i = 1; i <= 12; ++i) {
        expected.clear(colourOf(p.colours, 0));
        DrawDial(compassContext(replay), expected);
        replay.compass.needleNotDrawn = true;
        replay.compass.needleDrawnAngle = 1.0 + std::pow(2.71828, -0.5 * i) * side * amplitude * std::sin(i);
        DrawNeedle(compassContext(replay), expected);
        const std::vector<std::uint32_t>& shot = pace.screens[static_cast<std::size_t>(i - 1)];
        ASSERT_EQ(shot.size(), static_cast<std::size_t>(screenW) * screenH) << "cannot read the X screen";
        int wrong = 0;
        for (int y = 310 - 61; y <= 310 + 61; ++y)
            for (int x = 349 - 61; x <= 349 + 61; ++x)
                wrong += shot[static_cast<std::size_t>(y) * screenW + x] != expected.pixel(x, y).pixel();
        EXPECT_EQ(wrong, 0) << "step " << i << " is not what the screen shows";
    }
}

struct Spread {
    double mean = 0, lo = 0, hi = 0, sd = 0;
};
Spread spreadOf(const std::vector<double>& v) {
    Spread s;
    s.lo = *std::min_element(v.begin(), v.end());
    s.hi = *std::max_element(v.begin(), v.end());
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    for (double x : v)
        s.sd += (x - s.mean) * (x - s.mean);
    s.sd = std::sqrt(s.sd / static_cast<double>(v.size()));
    return s;
}
void report(const char* what, const std::vector<double>& v) {
    Spread s = spreadOf(v);
    std::printf("%s: n %zu, mean %.3f ms, min %.3f ms, max %.3f ms, spread %.3f ms, sd %.3f ms\n", what,
                v.size(), s.mean * 1e3, s.lo * 1e3, s.hi * 1e3, (s.hi - s.lo) * 1e3, s.sd * 1e3);
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The machines this runs on are small virtual ones that now and then take the processor away
// for a few milliseconds, most of all right after a build; a step delayed that way is followed
// by a shorter gap, since the pace keeps its schedule. So the schedule is checked where such
// delays cannot move it: the median and the mean of 66 gaps. A pace that waited from the end of
// drawing instead of from the schedule, skipped its wait or waited twice fails them; single
// gaps only have to stay within 20 ms. How many gaps kept within 2 ms is printed.
TEST_F(SwingWindow, StepsComeSeventyMillisecondsApart) {
    std::vector<double> handed, shown, costs;
    for (int item = 0; item < 6; ++item) {
        WatchedPace pace(*loop, false);
        swing(pace, 0.4 * item);
        ASSERT_EQ(pace.presented.size(), 12u);
        for (std::size_t i = 1; i < 12; ++i) {
            handed.push_back(pace.handedOver[i] - pace.handedOver[i - 1]);
            shown.push_back(pace.presented[i] - pace.presented[i - 1]);
        }
        costs.insert(costs.end(), pace.presentCost.begin(), pace.presentCost.end());
    }
    report("step gaps as drawn and handed to the window", handed);
    report("step gaps once the X server has the frame", shown);
    report("time to present one frame", costs);
    const auto within2ms =
        std::count_if(handed.begin(), handed.end(), [](double g) { return std::abs(g - 0.070) <= 0.002; });
    std::printf("gaps within 2 ms of 70 ms: %td of %zu\n", within2ms, handed.size());
    if (!testing::realTimeBudgetsChecked())
        GTEST_SKIP() << "real-time budgets are not checked under the sanitizers";

    EXPECT_NEAR(medianOf(handed), 0.070, 0.0005);
    EXPECT_NEAR(spreadOf(handed).mean, 0.070, 0.001);
    for (std::size_t i = 0; i < handed.size(); ++i)
        EXPECT_NEAR(handed[i], 0.070, 0.020) << "gap " << i;
}

}  // namespace
}  // namespace peilrad
