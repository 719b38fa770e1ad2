// The set exercise's form on the virtual screen: what an item asks and shows, the verdict of a
// right and of a wrong answer, and the answer clock.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "display/colours.h"
#include "display/metrics.h"
#include "display/system_colours.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_font_engine.h"
#include "set_exercise/set_form_rig.h"

namespace peilrad {
namespace {

using testing::SetFormRig;

constexpr std::int64_t ms = 1'000'000;

class SetForm : public ::testing::Test {
protected:
    void start(int items = 3) {
        rig = std::make_unique<SetFormRig>(backend, items, 45);
        rig->form->show();
        rig->loop.doEvents();
        ASSERT_TRUE(rig->form->answerOpen());
    }
    void key(int code) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.code = code;
        backend.queueInput(e);
        e.kind = InputEvent::Kind::KeyUp;
        backend.queueInput(e);
        rig->loop.doEvents();
    }
    // Turns forward (clockwise) by `steps` of 45 degrees with the Right key.
    void forward(int steps) {
        for (int i = 0; i < steps; ++i)
            key(39);
    }
    // Forward steps from the start to the right direction.
    int stepsToTarget() const {
        const int start = rig->program.compass.housingDirection;
        return ((start - rig->form->item().targetDirection) % 360 + 360) % 360 / 45;
    }
    Rgb colour(int n) const { return colourOf(rig->program.colours, n); }
    // Pixels of colour number n in the compass area left of the dial, where only the housing is.
    int housingPixels(const Surface& s, int n) const {
        int count = 0;
        for (int y = 100; y < 480; ++y)
            for (int x = 0; x < 285; ++x)
                count += s.pixel(x, y) == colour(n);
        return count;
    }

    HeadlessBackend backend{640, 480, 96, makeTtfFontEngine()};
    std::unique_ptr<SetFormRig> rig;
};

TEST_F(SetForm, ItemsAskForADifferentDirectionEachAndNeverStartRight) {
    start(40);
    std::vector<int> targets;
    int previousStart = -1;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        const SetItem& item = rig->form->item();
        const CompassState& c = rig->program.compass;
        ASSERT_EQ(rig->program.results.itemNo, n);
        EXPECT_EQ(rig->form->LabelAufno.caption, std::to_string(n) + "/40");
        EXPECT_EQ(c.housingDirection, item.housingIndex * 45);  // no rotation
        EXPECT_NE(c.housingDirection, item.targetDirection);
        EXPECT_NE(item.housingIndex, previousStart);
        if (!targets.empty()) {
            EXPECT_NE(item.targetIndex, targets.back());
        }
        targets.push_back(item.targetIndex);
        previousStart = item.housingIndex;
        key(13);
        if (n < 40) key(13);
    }
    // The first item asks for the first direction name.
    EXPECT_EQ(targets.front(), 0);
}

// The first item takes random numbers only for its needle and its start index: replayed from
// the same seed, those draws account for all that were taken.
TEST_F(SetForm, TheFirstItemDrawsNoDirection) {
    start();
    RandomSource replay(5.0);
    int needle = 0, draws = 0;
    while (needle == 0) {
        needle = static_cast<int>(replay.next() * 7);
        ++draws;
    }
    const int answer = needle;  // asked for index 0
    int start = 0;
    do {
        start = static_cast<int>(replay.next() * 7);
        ++draws;
    } while (start == answer || start == 0);
    EXPECT_EQ(rig->form->item().targetIndex, 0);
    EXPECT_EQ(rig->form->item().needleIndex, needle);
    EXPECT_EQ(rig->form->item().housingIndex, start);
    EXPECT_EQ(rig->program.random.drawn(), static_cast<std::uint64_t>(draws));
}

TEST_F(SetForm, AnItemShowsNameCounterButtonsAndCompass) {
    start();
    const Surface& shown = *backend.lastPresented();
    // "Norden" in colour number 2 inside the name area; its frame in 9 is checked below.
    int namePixels = 0;
    for (int y = 50; y <= 90; ++y)
        for (int x = 140; x <= 500; ++x)
            namePixels += shown.pixel(x, y) == colour(2);
    EXPECT_GT(namePixels, 30);
    // The name is 89 pixels wide: half of it, 44.5, rounds to the even 44, and the frame runs
    // from 270 - 44 to 290 + 44.
    ASSERT_EQ(rig->form->surface().textWidth("Norden"), 89);
    EXPECT_EQ(shown.pixel(226, 70), colour(9));
    EXPECT_EQ(shown.pixel(334, 70), colour(9));
    EXPECT_EQ(shown.pixel(225, 70), colour(0));
    EXPECT_EQ(shown.pixel(335, 70), colour(0));
    EXPECT_EQ(rig->form->LabelAufno.caption, "1/3");
    for (const Label* l : {&rig->form->LabelOK, &rig->form->LabelVorVor, &rig->form->Labelbackback}) {
        EXPECT_TRUE(l->visible());
        EXPECT_EQ(shown.pixel(static_cast<int>(l->left) + 5, static_cast<int>(l->top) + 5),
                  systemColours.buttonFace)
            << l->name();
    }
    EXPECT_GT(housingPixels(shown, 9), 100);
    EXPECT_EQ(housingPixels(shown, 13), 0);
    int dialPixels = 0;
    for (int y = 250; y <= 370; ++y)
        for (int x = 289; x <= 409; ++x)
            dialPixels += shown.pixel(x, y) == colour(6);
    EXPECT_GT(dialPixels, 10000);  // a disc of radius 60 has about 11300
}

TEST_F(SetForm, ARightAnswer) {
    start();
    rig->program.settings.feedbackFlags = 1;
    rig->program.settings.praiseSoundFile = "sounds/all/tusch.wav";
    forward(stepsToTarget());
    ASSERT_EQ(rig->program.compass.housingDirection, rig->form->item().targetDirection);
    key(13);
    FormStellPeilrad& f = *rig->form;
    EXPECT_EQ(f.Labelfeedback.caption, "richtig");
    EXPECT_EQ(f.Labelfeedback.foreColour, colour(10));
    EXPECT_TRUE(f.Labelfeedback.visible());
    EXPECT_TRUE(f.LabelWeiter.visible());
    const Surface& shown = *backend.lastPresented();
    EXPECT_EQ(housingPixels(shown, 13), 0);
    EXPECT_GT(housingPixels(shown, 9), 100);
    // The buttons and their painted faces are gone.
    for (const Label* l : {&f.LabelOK, &f.LabelVorVor, &f.Labelbackback}) {
        EXPECT_FALSE(l->visible());
        EXPECT_EQ(shown.pixel(static_cast<int>(l->left) + 5, static_cast<int>(l->top) + 5), colour(0))
            << l->name();
    }
    EXPECT_EQ(rig->program.results.rightCount, 1);
    EXPECT_EQ(rig->program.results.wrongCount, 0);
    EXPECT_EQ(backend.recordedSound().played().size(), 1u);
}

TEST_F(SetForm, AWrongAnswerShowsTheRightHousingOverTheTrainees) {
    start();
    forward((stepsToTarget() + 1) % 8);  // one step past the right direction
    const int set = rig->program.compass.housingDirection;
    key(13);
    FormStellPeilrad& f = *rig->form;
    EXPECT_EQ(f.Labelfeedback.caption, "Falsch, um 45 Grad daneben");
    EXPECT_EQ(f.Labelfeedback.foreColour, colour(12));
    const Surface& shown = *backend.lastPresented();
    EXPECT_GT(housingPixels(shown, 13), 100);
    EXPECT_GT(housingPixels(shown, 9), 30) << "the trainee's housing at " << set << " is not visible";
    EXPECT_EQ(rig->program.compass.housingDirection, f.item().targetDirection);
    EXPECT_EQ(rig->program.results.errorList, " 45,");
    EXPECT_EQ(rig->program.results.wrongCount, 1);
    EXPECT_TRUE(backend.recordedSound().played().empty());
}

// The answer clock starts once the whole item, buttons included, is on the screen: after the
// needle's swing. The answer's time runs to the arrival of the confirming key, not to the
// moment it is handled.
TEST_F(SetForm, TheAnswerClockRunsFromThePresentedItemToTheKeysArrival) {
    rig = std::make_unique<SetFormRig>(backend, 3, 45);
    rig->program.task.needleSwing = true;
    std::vector<std::pair<double, bool>> presents;  // clock, the OK button's face on the screen
    rig->watched.onPresent = [&](const Surface& s) {
        const Label& ok = rig->form->LabelOK;
        presents.push_back(
            {backend.clock().now(), s.pixel(static_cast<int>(ok.left) + 5, static_cast<int>(ok.top) + 5) ==
                                        systemColours.buttonFace});
    };
    const double before = backend.clock().now();
    rig->form->show();
    rig->loop.doEvents();
    const double itemStart = rig->form->block().itemStart();
    EXPECT_NEAR(itemStart - before, 12 * 0.07, 1e-9);
    ASSERT_FALSE(presents.empty());
    auto firstWithButtons = std::find_if(presents.begin(), presents.end(), [](auto& p) { return p.second; });
    ASSERT_NE(firstWithButtons, presents.end());
    EXPECT_LE(firstWithButtons->first, itemStart);
    EXPECT_EQ(std::count_if(presents.begin(), presents.end(), [](auto& p) { return !p.second; }), 12)
        << "the twelve swing steps come before the buttons";

    backend.virtualClock().advanceBy(2500 * ms);
    InputEvent enter;
    enter.kind = InputEvent::Kind::KeyDown;
    enter.code = 13;
    backend.queueInput(enter);
    backend.virtualClock().advanceBy(400 * ms);  // handled late
    rig->loop.doEvents();
    EXPECT_EQ(rig->program.results.timeList, " 2.5,");
}

}  // namespace
}  // namespace peilrad
