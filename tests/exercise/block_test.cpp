// The block logic the two exercise forms share: the half of a block, the result means (blocks
// of one item and of none included), the start of a block and the rows of the trial log.

#include "exercise/block.h"

#include <cmath>

#include <gtest/gtest.h>

#include "exercise/trial_log.h"
#include "platform/headless_rig.h"

namespace peilrad {
namespace {

TEST(Block, HalfCountRoundsHalvesToEven) {
    // halfCountOf halves the item count and rounds half to even: 5 gives 2.5 and so 2, 7 gives 3.5
    // and so 4, 1 gives 0, 3 gives 2 and 9 gives 4.
    const std::pair<int, int> cases[] = {{5, 2}, {7, 4}, {1, 0}, {2, 1}, {0, 0}, {3, 2}, {9, 4}, {10, 5}};
    for (auto [items, half] : cases)
        EXPECT_EQ(halfCountOf(static_cast<std::int16_t>(items)), half) << items << " items";
}

// The sums of a finished block as feedback leaves them.
struct Sums {
    // Each field is copied into RunResults before computeMeans runs; items is passed to
    // computeMeans separately.
    int items;
    int half;
    double errorSum, errorSumAtHalf, timeSum, timeAtHalf;
    int right;
};

RunResults blockWith(const Sums& s) {
    // All other fields keep their start values, such as -999 and -99999, which show up in the
    // cases that stay empty.
    RunResults r;  // start values
    r.halfCount = static_cast<std::int16_t>(s.half);
    r.errorSum = s.errorSum;
    r.errorSumAtHalf = s.errorSumAtHalf;
    r.timeSum = s.timeSum;
    r.timeAtHalf = s.timeAtHalf;
    r.rightCount = static_cast<std::int16_t>(s.right);
    ExerciseBlock::computeMeans(r, static_cast<std::int16_t>(s.items));
    return r;
}

TEST(Block, MeansOfACompletedBlock) {
    struct Case {
        const char* name;
        Sums sums;
        double meanError, meanErrorSecondHalf, meanTime, meanTimeFirstHalf, meanTimeSecondHalf, meanTimeRight;
    };
    const Case cases[] = {
        {"four items", {4, 2, 90, 45, 10, 3, 2}, 22.5, 22.5, 2.5, 1.5, 3.5, 5},
        {"five items", {5, 2, 135, 0, 7.5, 2.5, 1}, 27, 45, 1.5, 1.25, 5.0 / 3, 7.5},
        {"no right answer", {2, 1, 360, 180, 4, 1, 0}, 180, 180, 2, 1, 3, -999},
        {"slow answers are capped", {2, 1, 0, 0, 30000, 20000, 2}, 0, 0, 9999, 9999, 9999, 9999},
        // One item: the first half is empty; its time keeps the start value.
        {"one item", {1, 0, 45, 0, 1.25, 0, 0}, 45, 45, 1.25, -99999, 1.25, -999},
        {"one right item", {1, 0, 0, 0, 0.75, 0, 1}, 0, 0, 0.75, -99999, 0.75, 0.75},
        // No item: every mean keeps its start value.
        {"no item", {0, 0, 0, 0, 0, 0, 0}, -999, -999, -999, -99999, -99999, -999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResults r = blockWith(c.sums);
        EXPECT_DOUBLE_EQ(r.meanError, c.meanError);
        EXPECT_DOUBLE_EQ(r.meanErrorSecondHalf, c.meanErrorSecondHalf);
        EXPECT_DOUBLE_EQ(r.meanTime, c.meanTime);
        EXPECT_DOUBLE_EQ(r.meanTimeFirstHalf, c.meanTimeFirstHalf);
        EXPECT_DOUBLE_EQ(r.meanTimeSecondHalf, c.meanTimeSecondHalf);
        EXPECT_DOUBLE_EQ(r.meanTimeRight, c.meanTimeRight);
        EXPECT_EQ(r.meanErrorFirstHalf, -999) << "taken during the block, not here";
        for (double v : {r.meanError, r.meanErrorSecondHalf, r.meanTime, r.meanTimeFirstHalf,
                         r.meanTimeSecondHalf, r.meanTimeRight})
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(Block, StartClearsTheBlockAndItsHalfTimeValues) {
    testing::HeadlessRig rig;
    Program p;
    p.launch.itemCount = 7;
    RunResults& r = p.results;
    // What a finished sample block of two leaves behind.
    r.itemNo = 3;
    r.rightCount = 1;
    r.wrongCount = 1;
    r.errorSum = 90;
    r.timeSum = 3;
    r.errorList = " 0, 90,";
    r.timeList = " 1, 2,";
    r.meanErrorFirstHalf = 0;
    r.wrongAtHalf = 0;
    r.errorSumAtHalf = 0;
    r.timeAtHalf = 1;
    r.lastItemAnswered = 2;

    ExerciseBlock block(p, rig.loop, true, {});
    block.start();
    EXPECT_EQ(r.itemNo, 0);
    EXPECT_EQ(r.rightCount, 0);
    EXPECT_EQ(r.wrongCount, 0);
    EXPECT_EQ(r.errorSum, 0);
    EXPECT_EQ(r.timeSum, 0);
    // halfCount is taken from launch.itemCount: 7 gives 3.5, which rounds half to even to 4.
    EXPECT_EQ(r.halfCount, 4);
    EXPECT_EQ(r.errorList, "");
    EXPECT_EQ(r.timeList, "");
    EXPECT_EQ(r.meanErrorFirstHalf, -999);
    EXPECT_EQ(r.wrongAtHalf, -999);
    EXPECT_EQ(r.errorSumAtHalf, 0);
    EXPECT_EQ(r.timeAtHalf, 0);
    // When the third constructor argument is true, start sets resultConstant to 0.125; when it is
    // false, start leaves it unchanged.
    EXPECT_EQ(r.resultConstant, 0.125);
    EXPECT_EQ(r.lastItemAnswered, 2) << "the last answered item is the run's, not the block's";

    r.resultConstant = -99999;
    ExerciseBlock(p, rig.loop, false, {}).start();
    EXPECT_EQ(r.resultConstant, -99999) << "the set exercise leaves it";
}

TEST(Block, TrialRowText) {
    TrialRow sample;
    sample.sample = true;
    sample.item = 2;
    sample.rotation = 17;
    sample.needleIndex = 3;
    sample.housingIndex = 6;
    sample.answerIndex = 5;
    sample.response = 4;
    sample.errorDeg = 90;
    sample.timeS = 1.25f;
    TrialRow set;
    set.item = 10;
    set.readExercise = false;
    set.rotation = 359;
    set.housingIndex = 1;
    set.targetDirection = 225;
    set.response = 180;
    set.errorDeg = 45;
    set.timeS = 0.75f;
    TrialRow whole = set;
    whole.timeS = 12;
    // The fields run: phase, item, read or set, rotation, needle, housing, answer, target
    // direction, response, error, time. The target direction is left empty in the sample row,
    // where it was not set.
    EXPECT_EQ(trialRowText(sample), "sample,2,read,17,3,6,5,,4,90,1.25");
    // Fields that were not set print as 0, and the time prints without trailing zeros, so 12
    // prints as "12".
    EXPECT_EQ(trialRowText(set), "main,10,set,359,0,1,0,225,180,45,0.75");
    EXPECT_EQ(trialRowText(whole), "main,10,set,359,0,1,0,225,180,45,12");
}

}  // namespace
}  // namespace peilrad
