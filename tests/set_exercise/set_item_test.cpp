// What an item asks and where its housing starts, over many items of a seeded source, and the
// judging of a set direction.

#include "set_exercise/set_item.h"

#include <gtest/gtest.h>

namespace peilrad {
namespace {

// The first call on a fresh item settles on direction index 0 and takes nothing from the source,
// so drawn() stays at zero.
TEST(SetItem, TheFirstItemAsksForIndexZeroWithoutADraw) {
    SetItem item;
    RandomSource random(7.0);
    pickTargetIndex(item, random);
    EXPECT_EQ(item.targetIndex, 0);
    EXPECT_EQ(item.vgrizuvor, 0);
    EXPECT_EQ(random.drawn(), 0u);
}

// Runs with a random needle (-1) and with a fixed one (3). Over 2000 items each of the 8
// directions would be asked about 250 times and each of the 7 starts about 286, so a floor of 150
// catches a skewed pick without flaking.
TEST(SetItem, ConsecutiveItemsNeverRepeatDirectionNeedleOrStart) {
    for (std::int16_t needleSetting : {std::int16_t{-1}, std::int16_t{3}}) {
        SCOPED_TRACE(needleSetting);
        SetItem item;
        RandomSource random(99.0);
        int targetsSeen[8] = {}, startsSeen[8] = {};
        for (int n = 0; n < 2000; ++n) {
            // The copy is taken before both picks, so each field is compared with the previous
            // item's value.
            const SetItem before = item;
            pickTargetIndex(item, random);
            pickNeedleAndStart(item, random, needleSetting);
            // The first item has no predecessor to differ from.
            if (n > 0) {
                EXPECT_NE(item.targetIndex, before.targetIndex) << "item " << n;
            }
            ASSERT_GE(item.targetIndex, 0);
            ASSERT_LE(item.targetIndex, 7);
            if (needleSetting == -1) {
                EXPECT_NE(item.needleIndex, before.needleIndex) << "item " << n;
                EXPECT_GE(item.needleIndex, 0);
                EXPECT_LE(item.needleIndex, 6);
            } else {
                EXPECT_EQ(item.needleIndex, 3);
            }
            // The answer index is the needle's index minus the target's, modulo 8: a needle of 5
            // and a target of 2 give an answer of 3.
            EXPECT_EQ((item.answerIndex + item.targetIndex) % 8, item.needleIndex % 8);
            EXPECT_NE(item.housingIndex, item.answerIndex)
                << "item " << n << " starts at the right direction";
            EXPECT_NE(item.housingIndex, before.housingIndex) << "item " << n;
            ASSERT_GE(item.housingIndex, 0);
            // Starts stay within 0..6, so index 7 never appears as a start.
            ASSERT_LE(item.housingIndex, 6);
            ++targetsSeen[item.targetIndex];
            ++startsSeen[item.housingIndex];
        }
        for (int i = 0; i < 8; ++i)
            EXPECT_GT(targetsSeen[i], 150) << "direction " << i;
        for (int i = 0; i < 7; ++i)
            EXPECT_GT(startsSeen[i], 150) << "start " << i;
    }
}

// Across 200 seeds, the first random needle and the first start index never come out as 0.
TEST(SetItem, TheFirstRandomNeedleAndStartAreNeverZero) {
    for (double seed = 1; seed <= 200; ++seed) {
        SetItem item;
        RandomSource random(seed);
        pickTargetIndex(item, random);
        pickNeedleAndStart(item, random, -1);
        EXPECT_NE(item.needleIndex, 0) << "seed " << seed;
        EXPECT_NE(item.housingIndex, 0) << "seed " << seed;
    }
}

// Case{-2,1,5}: the answer 5 plus the target 1 is 6, which is -2 modulo 8. Case{9,0,1}: 9 modulo 8
// is 1.
TEST(SetItem, AnswerIndexOfAFixedNeedle) {
    struct Case {
        std::int16_t needle, target, answer;
    };
    // A needle setting outside 0..7 still names a direction modulo a full turn.
    for (const Case c :
         {Case{5, 2, 3}, Case{2, 5, 5}, Case{0, 7, 1}, Case{7, 0, 7}, Case{9, 0, 1}, Case{-2, 1, 5}}) {
        SetItem item;
        item.targetIndex = c.target;
        RandomSource random(3.0);
        pickNeedleAndStart(item, random, c.needle);
        EXPECT_EQ(item.answerIndex, c.answer) << c.needle << " " << c.target;
        EXPECT_NE(item.housingIndex, c.answer);
    }
}

// The cases fit the index times 45 plus the second argument, modulo 360: 7 * 45 + 359 = 674, which
// wraps to 314.
TEST(SetItem, TargetDirection) {
    EXPECT_EQ(targetDirectionOf(0, 0), 0);
    EXPECT_EQ(targetDirectionOf(7, 359), 314);
    EXPECT_EQ(targetDirectionOf(7, 50), 5);
    EXPECT_EQ(targetDirectionOf(3, 225), 0);
}

// A raw difference above 180 is taken from 360: 5 and 355 differ by 350, giving 10; 10 and 191
// differ by 181, giving 179.
TEST(SetItem, AngularErrorAlongTheShorterArc) {
    struct Case {
        std::int16_t target, set, error;
    };
    for (const Case c :
         {Case{5, 355, 10}, Case{355, 5, 10}, Case{350, 10, 20}, Case{0, 180, 180}, Case{90, 45, 45},
          Case{45, 90, 45}, Case{123, 123, 0}, Case{0, 359, 1}, Case{10, 191, 179}}) {
        EXPECT_EQ(angularErrorOf(c.target, c.set), c.error) << c.target << " " << c.set;
    }
}

}  // namespace
}  // namespace peilrad
