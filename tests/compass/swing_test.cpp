/*
 * Tests SwingNeedle, which draws the compass needle after a base angle is set. Without the task's
 * swing flag it draws one needle at that angle and takes no random numbers. With the flag it takes
 * two random numbers and presents twelve damped steps through a SwingPace, which supplies the
 * clock, the waits and each present. RecordingPace keeps the frames, times, angles and waits.
 * OversleepAtStepThree is a virtual clock that checks how late steps are handled. KeyForm runs the
 * swing under the headless event loop to show that queued keys wait until it ends.
 */
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "compass/compass_rig.h"
#include "compass/dial_needle.h"
#include "compass/swing_pace.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"

namespace peilrad {
namespace {

using testing::CompassRig;
using testing::RecordingPace;

// The dial with one needle drawn fresh at `angle`: what the screen must show at every step.
Surface dialWithNeedle(const CompassRig& like, double angle) {
    // A fresh rig means the reference holds no needle left over from earlier drawing; only the
    // task settings are copied from the rig under test.
    CompassRig rig;
    rig.p.task = like.p.task;
    DrawDial(compassContext(rig.p), rig.surface);
    // The angle is set on the compass state before DrawNeedle is called, so the reference needle
    // is drawn at exactly this angle.
    rig.p.compass.needleDrawnAngle = angle;
    DrawNeedle(compassContext(rig.p), rig.surface);
    return rig.surface;
}

TEST(SwingNeedle, WithoutSwingOneNeedleExactlyAtTheBaseAngle) {
    CompassRig rig;
    DrawDial(compassContext(rig.p), rig.surface);
    rig.p.compass.needleBaseAngle = 1.234;
    RecordingPace pace(rig.p, rig.surface);
    // Counting the draws before and after shows that the plain path takes no random numbers.
    const auto drawnBefore = rig.p.random.drawn();
    SwingNeedle(compassContext(rig.p), rig.surface, pace);
    EXPECT_EQ(rig.p.compass.needleDrawnAngle, 1.234);
    EXPECT_EQ(rig.p.random.drawn(), drawnBefore);
    // No waits means the plain path neither sleeps nor paces anything.
    EXPECT_TRUE(pace.waits.empty());
    EXPECT_TRUE(testing::samePixels(rig.surface, dialWithNeedle(rig, 1.234)));
}

TEST(SwingNeedle, TwelveDampedStepsEachPresentedSeventyMillisecondsApart) {
    CompassRig rig;
    rig.p.task.needleSwing = true;
    rig.p.random.reseed(5);
    DrawDial(compassContext(rig.p), rig.surface);
    const double base = 2.0;
    rig.p.compass.needleBaseAngle = base;
    // A copy of the generator yields the same two numbers the swing will take: round(2x + 1) from
    // the first gives the amplitude, and the second decides the side.
    RandomSource ahead = rig.p.random;  // the two numbers the swing will take
    const double amplitude = std::round(2 * ahead.next() + 1);
    const double side = ahead.next() > 0.5 ? 1 : -1;

    RecordingPace pace(rig.p, rig.surface);
    // Frame times are measured from the pace's own clock at the start, so step i must land at 0.07
    // * i seconds, 0.84 s for step 12.
    const double start = pace.t;
    SwingNeedle(compassContext(rig.p), rig.surface, pace);

    EXPECT_EQ(rig.p.random.drawn(), 2u);
    ASSERT_EQ(pace.frames.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_NEAR(pace.frameTimes[i - 1] - start, 0.07 * i, 1e-9) << "step " << i;
        // Step i lies at base + 2.71828^(-0.5 i) * side * amplitude * sin(i). For example, step 1
        // with amplitude 2 on the positive side is 2 + 0.6065 * 2 * 0.8415, about 3.021.
        const double angle = base + std::pow(2.71828, -0.5 * i) * side * amplitude * std::sin(i);
        EXPECT_TRUE(testing::samePixels(pace.frames[i - 1], dialWithNeedle(rig, angle))) << "step " << i;
    }
    // The last step settles: 2.71828^-6 is about 0.00248, times the largest amplitude 3 and |sin
    // 12| (about 0.537), gives about 0.0040. That stays under the 0.004 bound.
    EXPECT_LT(std::abs(rig.p.compass.needleDrawnAngle - base), 0.004);
}

TEST(SwingNeedle, AmplitudeOneTwoOrThreeOnEitherSideAndAlwaysSettled) {
    // The first step overshoots by 2.71828^-0.5 * sin 1 times the signed amplitude.
    const double unit = std::pow(2.71828, -0.5) * std::sin(1.0);
    std::set<int> signedAmplitudes;
    for (int seed = 1; seed <= 60; ++seed) {
        CompassRig rig;
        rig.p.task.needleSwing = true;
        rig.p.random.reseed(seed);
        rig.p.compass.needleBaseAngle = 0.5;
        RecordingPace pace(rig.p, rig.surface);
        // Copies of the frames are skipped over sixty seeds; the angles are still recorded.
        pace.keepFrames = false;
        SwingNeedle(compassContext(rig.p), rig.surface, pace);
        ASSERT_EQ(pace.angles.size(), 12u);
        const double ratio = (pace.angles[0] - 0.5) / unit;
        // The ratio must be a whole number, which shows that the amplitude is rounded before it
        // scales the step.
        EXPECT_NEAR(ratio, std::round(ratio), 1e-9) << "seed " << seed;
        signedAmplitudes.insert(static_cast<int>(std::round(ratio)));
        EXPECT_LT(std::abs(pace.angles[11] - 0.5), 0.004) << "seed " << seed;
    }
    // Over the sixty seeds every signed amplitude from -3 to 3 turns up, and 0 never does.
    EXPECT_EQ(signedAmplitudes, (std::set<int>{-3, -2, -1, 1, 2, 3}));
}

// presentCost is simulated drawing time added by each present. Below one step (0, 3 ms, 69 ms) the
// steps stay 0.07 s apart. At 0.1 s the drawing itself sets the spacing.
TEST(SwingNeedle, DrawingTimeDoesNotStretchThePaceUnlessItTakesLongerThanAStep) {
    struct Case {
        double presentCost, spacing;
    };
    for (Case c : {Case{0, 0.07}, Case{0.003, 0.07}, Case{0.069, 0.07}, Case{0.1, 0.1}}) {
        CompassRig rig;
        rig.p.task.needleSwing = true;
        RecordingPace pace(rig.p, rig.surface, c.presentCost);
        SwingNeedle(compassContext(rig.p), rig.surface, pace);
        ASSERT_EQ(pace.frameTimes.size(), 12u);
        for (std::size_t i = 1; i < 12; ++i)
            EXPECT_NEAR(pace.frameTimes[i] - pace.frameTimes[i - 1], c.spacing, 1e-9)
                << "present cost " << c.presentCost << ", step " << i + 1;
        // Every wait handed to the pace must be positive; no zero or negative sleep is asked for.
        for (double w : pace.waits)
            EXPECT_GT(w, 0);
    }
}

// A virtual clock whose wait before step 3 oversleeps.
struct OversleepAtStepThree final : SwingPace {
    explicit OversleepAtStepThree(double by) : oversleep(by) {}
    double now() override { return t; }
    // frameTimes holds two entries exactly during the wait before step 3, so only that wait runs
    // long by `oversleep`.
    void wait(double seconds) override { t += seconds + (frameTimes.size() == 2 ? oversleep : 0); }
    void present() override { frameTimes.push_back(t); }

    double oversleep;
    // The clock starts at 100 s rather than 0, so the expected times are offsets from 100.
    double t = 100.0;
    std::vector<double> frameTimes;
};

// With 0.03 s of oversleep, step 3 lands at 0.14 + 0.07 + 0.03 = 0.24, and step 4 still waits
// until its due 0.28. With 0.1 s, step 3 lands at 0.31, after step 4 was due at 0.28, so step 4 is
// presented at 0.31 too.
TEST(SwingNeedle, ADelayShorterThanAStepIsCaughtUpALongerOneRestartsTheCount) {
    struct Case {
        double oversleep;
        std::vector<double> times;  // of the twelve frames, from the start of the swing
    };
    const Case cases[] = {
        // Step 4 keeps its due time, so the swing still ends after 0.84 s.
        {0.03, {0.07, 0.14, 0.24, 0.28, 0.35, 0.42, 0.49, 0.56, 0.63, 0.70, 0.77, 0.84}},
        // Step 4 is past due before its turn: drawn at once, and the count starts afresh from it
        // instead of hurrying steps 5 and 6 to catch up with the old schedule.
        {0.1, {0.07, 0.14, 0.31, 0.31, 0.38, 0.45, 0.52, 0.59, 0.66, 0.73, 0.80, 0.87}},
    };
    for (const Case& c : cases) {
        CompassRig rig;
        rig.p.task.needleSwing = true;
        OversleepAtStepThree pace(c.oversleep);
        SwingNeedle(compassContext(rig.p), rig.surface, pace);
        ASSERT_EQ(pace.frameTimes.size(), 12u) << c.oversleep;
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_NEAR(pace.frameTimes[i] - 100.0, c.times[i], 1e-9)
                << "oversleep " << c.oversleep << ", step " << i + 1;
    }
}

// The exercise form under the headless event loop: the swing shows on the screen while keys
// wait for the end of it.
class KeyForm : public Form {
public:
    using Form::Form;
    // Counts every key-down the form's handler receives.
    int keys = 0;

protected:
    void Form_KeyDown(int, int) override { ++keys; }
};

TEST(SwingNeedle, RunsInsideOneHandlerUnderTheEventLoop) {
    // A 640 x 480 headless screen at 96 dpi.
    HeadlessBackend backend(640, 480, 96, nullptr);
    EventLoop loop(backend);
    KeyForm form(loop, "FormLesePeilrad");
    form.show();
    // The first doEvents handles the show before the key is queued, so the key is the only pending
    // input during the swing.
    loop.doEvents();
    CompassRig rig;
    rig.p.task.needleSwing = true;
    rig.p.compass.needleBaseAngle = 0.3;
    form.surface().clear(rig.colour(0));
    DrawDial(compassContext(rig.p), form.surface());

    backend.queueInput(InputEvent{InputEvent::Kind::KeyDown, 65});
    const int presentsBefore = backend.presentCount();
    const double t0 = loop.now();
    // LoopPace takes its time from the loop's clock, which the test reads before and after.
    LoopPace pace(loop);
    SwingNeedle(compassContext(rig.p), form.surface(), pace);

    // The key was queued before the swing, yet the handler has not run, so the swing does not
    // dispatch input events.
    EXPECT_EQ(form.keys, 0) << "a key was handled during the swing";
    EXPECT_EQ(backend.presentCount() - presentsBefore, 12);
    // Twelve steps of 0.07 s take 0.84 s on the loop's clock.
    EXPECT_NEAR(loop.now() - t0, 12 * 0.07, 1e-6);
    ASSERT_NE(backend.lastPresented(), nullptr);
    // The last presented image must equal the form surface, so the final needle is on screen.
    EXPECT_TRUE(testing::samePixels(*backend.lastPresented(), form.surface()));
    // Once the swing is over, doEvents delivers the queued key exactly once.
    loop.doEvents();
    EXPECT_EQ(form.keys, 1);
}

}  // namespace
}  // namespace peilrad
