// Judging a read answer: the verdict in its colour, the marker arrow at the right entry, the
// praise sound, and what the answer adds to the block, its time taken honestly.

#include <gtest/gtest.h>

#include "read_exercise/read_rig.h"

namespace peilrad {
namespace {

using testing::ReadRig;
using testing::Settings;

// The entry `steps` places clockwise from the right one.
int entryFrom(const ReadRig& rig, int steps) {
    return (rig.rightEntry() - 1 + steps + 8) % 8 + 1;
}

// The marker arrow's tip on a 640 x 480 screen: 10 units left of the list, mid-row.
Rgb arrowTip(const ReadRig& rig, int entry) {
    return rig.lese.surface().pixel(470, 118 + 36 * (entry - 1));
}

TEST(Feedback, VerdictsArrowAndPraise) {
    struct Case {
        const char* what;
        int steps;  // from the right entry
        int feedbackFlags;
        const char* caption;
        int colour;
        bool praise;
    };
    const Case cases[] = {
        {"right", 0, 1, "richtig", 10, true},
        {"right, praise off", 0, 0, "richtig", 10, false},
        {"next clockwise", 1, 1, "Falsch, um 45 Grad daneben", 12, false},
        {"next anticlockwise", -1, 1, "Falsch, um 45 Grad daneben", 12, false},
        {"two off", 2, 1, "Falsch, um 90 Grad daneben", 12, false},
        {"three off", -3, 1, "Falsch, um 135 Grad daneben", 12, false},
        {"opposite", 4, 1, "Falsch, um 180 Grad daneben", 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadRig rig(Settings{.feedbackFlags = c.feedbackFlags});
        rig.startItems();
        const int right = rig.rightEntry();
        for (int k = 1; k <= 8; ++k)
            ASSERT_NE(arrowTip(rig, k), rig.colour(10)) << "an arrow before the answer";
        rig.answer(entryFrom(rig, c.steps));
        const Label& verdict = rig.lese.Labelfeedback;
        EXPECT_TRUE(verdict.visible());
        EXPECT_EQ(verdict.caption, c.caption);
        EXPECT_EQ(verdict.foreColour, rig.colour(c.colour));
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(arrowTip(rig, k) == rig.colour(10), k == right) << "arrow at entry " << k;
        EXPECT_EQ(rig.sounds().size(), c.praise ? 1u : 0u);
        if (c.praise) {
            EXPECT_TRUE(rig.sounds()[0].ends_with("sounds/all/tusch.wav")) << rig.sounds()[0];
        }
        EXPECT_EQ(rig.program.results.rightCount, c.steps == 0 ? 1 : 0);
        EXPECT_EQ(rig.program.results.wrongCount, c.steps == 0 ? 0 : 1);
    }
}

TEST(Feedback, SumsListsAndHalfTimeValues) {
    ReadRig rig;  // three items: half time after the second
    rig.startItems();
    const RunResults& r = rig.program.results;
    rig.after(1.25);
    rig.answer(entryFrom(rig, 0));
    EXPECT_EQ(r.errorList, " 0,");
    EXPECT_EQ(r.timeList, " 1.25,");
    EXPECT_EQ(r.lastItemAnswered, 1);
    EXPECT_EQ(r.meanErrorFirstHalf, -999);
    EXPECT_EQ(r.wrongAtHalf, -999);
    rig.key(vk::enter);

    rig.after(0.5);
    rig.answer(entryFrom(rig, 4));
    EXPECT_EQ(r.errorList, " 0, 180,");
    EXPECT_EQ(r.timeList, " 1.25, .5,");
    EXPECT_EQ(r.lastItemAnswered, 2);
    EXPECT_EQ(r.meanErrorFirstHalf, 90);
    EXPECT_EQ(r.errorSumAtHalf, 180);
    EXPECT_EQ(r.timeAtHalf, 1.75);
    EXPECT_EQ(r.wrongAtHalf, 1);
    rig.key(vk::enter);

    rig.after(2);
    rig.answer(entryFrom(rig, -1));
    EXPECT_EQ(r.errorList, " 0, 180, 45,");
    EXPECT_EQ(r.timeList, " 1.25, .5, 2,");
    EXPECT_EQ(r.errorSum, 225);
    EXPECT_EQ(r.timeSum, 3.75);
    EXPECT_EQ(r.meanErrorFirstHalf, 90) << "taken once, at half time";
    EXPECT_EQ(r.lastItemAnswered, 3);
}

TEST(Feedback, TheTimeRunsFromTheWholeItemToTheArrivalOfTheAnswer) {
    // A swinging needle: the clock starts once it has settled and the OK face is painted.
    ReadRig rig({}, 3, 0, 2);
    rig.startItems();
    rig.after(0.75);
    rig.key(vk::enter);
    EXPECT_EQ(rig.program.results.timeList, " .75,");
    rig.key(vk::enter);

    // An answer handled late counts to its arrival: the Enter arrives after 0.5 s but is only
    // handled 2 s later.
    rig.after(0.5);
    InputEvent enter;
    enter.kind = InputEvent::Kind::KeyDown;
    enter.code = vk::enter;
    rig.backend.queueInput(enter);
    rig.backend.virtualClock().advanceBy(2'000'000'000);
    rig.after(0);
    EXPECT_EQ(rig.program.results.timeList, " .75, .5,");
}

// Answer times keep their fraction of a millisecond in the result list and in the trial log:
// 1.0004 s is neither 1 s nor 1.001 s.
TEST(Feedback, AnswerTimesKeepTheirFractionOfAMillisecond) {
    ReadRig rig;
    rig.startItems();
    rig.after(1.0004);
    rig.key(vk::enter);
    EXPECT_EQ(rig.program.results.timeList, " 1.0004,");
    const auto rows = rig.trialRows();
    ASSERT_EQ(rows.size(), 1u) << rig.trials();
    EXPECT_EQ(rows[0][10], "1.0004");
}

}  // namespace
}  // namespace peilrad
