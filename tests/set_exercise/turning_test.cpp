// The turning controls on the virtual clock: what a press, a release, a double click, a held
// button and the keys do to the housing, step by step and millisecond by millisecond.

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_font_engine.h"
#include "set_exercise/set_form_rig.h"

namespace peilrad {
namespace {

using testing::SetFormRig;

constexpr std::int64_t ms = 1'000'000;

// One step of the housing: when (ms after the first event of the test) and by how much.
struct Step {
    int atMs;
    int delta;  // degrees, with the sign of the direction change
    friend bool operator==(const Step&, const Step&) = default;
};
std::ostream& operator<<(std::ostream& o, const Step& s) {
    return o << "{" << s.atMs << " ms, " << s.delta << "}";
}

class Turning : public ::testing::Test {
protected:
    // continueKeys: the continue-key list of the message file.
    void start(std::int32_t step, const std::string& continueKeys = "13,107") {
        rig = std::make_unique<SetFormRig>(backend, 3, step);
        rig->program.texts.continueKeyCodes = continueKeys;
        rig->form->show();
        rig->loop.doEvents();  // the activation builds the first item
        ASSERT_TRUE(rig->form->answerOpen());
        t0 = backend.virtualClock().nowNs();
        last = direction();
    }

    int direction() const { return rig->program.compass.housingDirection; }

    void mouse(InputEvent::Kind kind, const Label& l, int clicks = 1) {
        auto [x, y] = rig->centreOf(l);
        InputEvent e;
        e.kind = kind;
        e.newClick = clicks == 1;  // a second press pairs with the first only when asked to
        e.x = x;
        e.y = y;
        backend.queueInput(e);
    }
    void key(int code) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.code = code;
        backend.queueInput(e);
        e.kind = InputEvent::Kind::KeyUp;
        backend.queueInput(e);
    }

    // Handles what is queued, then lets the clock run in 10 ms slices, handling what falls due
    // in each; every change of the housing direction is noted with its time.
    void run(int forMs) {
        note();
        for (int t = 0; t < forMs; t += 10) {
            backend.virtualClock().advanceBy(10 * ms);
            note();
        }
    }
    void note() {
        rig->loop.doEvents();
        if (direction() != last) {
            int d = direction() - last;
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            steps.push_back({static_cast<int>((backend.virtualClock().nowNs() - t0) / ms), d});
            last = direction();
        }
    }

    HeadlessBackend backend{640, 480, 96, makeTtfFontEngine()};
    std::unique_ptr<SetFormRig> rig;
    std::int64_t t0 = 0;
    int last = 0;
    std::vector<Step> steps;
};

TEST_F(Turning, APressAndReleaseWithinHalfASecondTurnsOneStep) {
    start(45);
    mouse(InputEvent::Kind::MouseDown, rig->form->LabelVorVor);
    run(300);
    mouse(InputEvent::Kind::MouseUp, rig->form->LabelVorVor);
    run(1500);
    EXPECT_EQ(steps, (std::vector<Step>{{0, -45}}));
    EXPECT_FALSE(rig->form->Timer2.enabled());
    EXPECT_EQ(rig->form->Timer2.interval(), 0);
    EXPECT_FALSE(rig->form->turning().fastRepeat);
}

TEST_F(Turning, ADoubleClickTurnsTwoSteps) {
    start(45);
    const Label& back = rig->form->Labelbackback;
    mouse(InputEvent::Kind::MouseDown, back);
    mouse(InputEvent::Kind::MouseUp, back);
    mouse(InputEvent::Kind::MouseDown, back, 2);
    mouse(InputEvent::Kind::MouseUp, back, 2);
    rig->loop.doEvents();
    EXPECT_EQ(direction(), (last + 90) % 360);
    EXPECT_FALSE(rig->form->Timer2.enabled());
    run(1500);
    EXPECT_EQ(steps, (std::vector<Step>{{0, 90}}));
}

// Held for 0.95 s: one step at once, nothing for 500 ms, the tick at 500 ms switches to the fast
// phase, and the ticks at 600, 700, 800 and 900 ms take one fast step each.
TEST_F(Turning, AHeldButtonRepeatsSlowThenFast) {
    struct Case {
        std::int32_t step;
        bool forward;
        std::vector<Step> want;
    };
    const Case cases[] = {
        {45, true, {{0, -45}, {600, -45}, {700, -45}, {800, -45}, {900, -45}}},
        {45, false, {{0, 45}, {600, 45}, {700, 45}, {800, 45}, {900, 45}}},
        {5, true, {{0, -5}, {600, -9}, {700, -9}, {800, -9}, {900, -9}}},
        {1, false, {{0, 1}, {600, 9}, {700, 9}, {800, 9}, {900, 9}}},
        {15, true, {{0, -15}, {600, -15}, {700, -15}, {800, -15}, {900, -15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        SCOPED_TRACE(c.forward ? "forward" : "back");
        steps.clear();
        start(c.step);
        const Label& button = c.forward ? rig->form->LabelVorVor : rig->form->Labelbackback;
        mouse(InputEvent::Kind::MouseDown, button);
        run(950);
        EXPECT_TRUE(rig->form->turning().fastRepeat);
        EXPECT_EQ(rig->form->Timer2.interval(), 100);
        mouse(InputEvent::Kind::MouseUp, button);
        run(1000);
        EXPECT_EQ(steps, c.want);
        EXPECT_FALSE(rig->form->Timer2.enabled());
        EXPECT_FALSE(rig->form->turning().fastRepeat);
    }
}

TEST_F(Turning, ArrowKeysTurnOneStepWhileTheItemIsAnswerable) {
    start(45, "107");  // Enter is no continue key here
    CompassState& c = rig->program.compass;
    struct Case {
        int key;
        int from;
        int to;
    };
    for (const Case k :
         {Case{39, 10, 325}, Case{38, 10, 325}, Case{37, 350, 35}, Case{40, 350, 35}, Case{65, 100, 100}}) {
        c.housingDirection = static_cast<std::int16_t>(k.from);
        key(k.key);
        rig->loop.doEvents();
        EXPECT_EQ(c.housingDirection, k.to) << "key " << k.key;
    }
    // Confirmed: the arrow keys do nothing more, and Enter, not a continue key here, neither.
    key(13);
    rig->loop.doEvents();
    ASSERT_FALSE(rig->form->answerOpen());
    ASSERT_TRUE(rig->form->LabelWeiter.visible());
    const int shown = c.housingDirection;
    for (int k : {37, 38, 39, 40, 13}) {
        key(k);
        rig->loop.doEvents();
    }
    EXPECT_EQ(c.housingDirection, shown);
    EXPECT_EQ(rig->program.results.itemNo, 1);
    EXPECT_EQ(std::count(rig->program.results.errorList.begin(), rig->program.results.errorList.end(), ','),
              1);
}

// The task file's step may be any 16-bit value: it turns to the same place as the step taken
// modulo a full turn, and the housing direction never leaves its 16-bit field.
TEST_F(Turning, AStepAtTheSixteenBitLimit) {
    start(32767);  // 91 turns and 7 degrees
    CompassState& c = rig->program.compass;
    c.housingDirection = 10;
    key(37);
    rig->loop.doEvents();
    EXPECT_EQ(c.housingDirection, 17);
    key(39);
    key(39);
    rig->loop.doEvents();
    EXPECT_EQ(c.housingDirection, 3);
}

// Enter while the forward button is still held: the answer ends the repetition, so the housing
// keeps the direction it was confirmed at (or the right one drawn over it), however long the
// button stays down, and the late release changes nothing.
TEST_F(Turning, ConfirmingWhileAButtonIsHeldStopsTheTurning) {
    start(45);
    const int startDirection = direction();
    const int target = rig->form->item().targetDirection;
    mouse(InputEvent::Kind::MouseDown, rig->form->LabelVorVor);
    run(750);
    ASSERT_EQ(steps, (std::vector<Step>{{0, -45}, {600, -45}, {700, -45}}));
    key(13);
    rig->loop.doEvents();
    ASSERT_FALSE(rig->form->answerOpen());
    // The answer was the direction set by the three steps; a wrong one has the right one drawn.
    const int set = (startDirection + 360 - 135) % 360;
    const int error = std::min(std::abs(target - set), 360 - std::abs(target - set));
    EXPECT_EQ(rig->program.results.errorList, " " + std::to_string(error) + ",");
    EXPECT_EQ(direction(), error == 0 ? set : target);
    last = direction();
    run(2000);
    InputEvent up;
    up.kind = InputEvent::Kind::MouseUp;
    up.x = rig->form->LabelVorVor.left + 5;
    up.y = rig->form->LabelVorVor.top + 5;
    backend.queueInput(up);
    run(500);
    EXPECT_EQ(steps.size(), 3u) << "the housing turned after the answer";
    EXPECT_EQ(direction(), last);
    EXPECT_FALSE(rig->form->Timer2.enabled());
}

}  // namespace
}  // namespace peilrad
