/*
 * Checks the item and answer arithmetic of the read exercise. It covers choosing a needle or
 * housing index from a setting and a random source, deriving the right answer index from them, and
 * measuring in degrees how far an entry lies from it. itemIndex writes back into the caller's
 * previous index, so each test carries one `previous` across its calls, as a run does.
 */
#include "read_exercise/item_answer.h"

#include <set>

#include <gtest/gtest.h>

namespace peilrad {
namespace {

// A setting of 0 or above is returned unchanged, and it leaves both `previous` and the random
// source untouched.
TEST(ItemAnswer, AFixedSettingIsTheIndexAndDrawsNoRandomNumber) {
    RandomSource random(99);
    std::int16_t previous = 4;
    EXPECT_EQ(itemIndex(5, random, previous), 5);
    EXPECT_EQ(itemIndex(0, random, previous), 0);
    EXPECT_EQ(previous, 4);
    EXPECT_EQ(random.drawn(), 0u);
}

// With previous at 0, a first draw of 0 would repeat it and must be drawn again. drawn() above 1
// marks such a seed, and at least one of the 300 must hit this case.
TEST(ItemAnswer, TheFirstRandomIndexOfARunIsNeverZero) {
    int zeroFirstDraws = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        RandomSource random(seed);
        std::int16_t previous = 0;  // as at program start
        const std::int16_t first = itemIndex(-1, random, previous);
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 6);
        EXPECT_EQ(previous, first);
        zeroFirstDraws += random.drawn() > 1;
    }
    EXPECT_GT(zeroFirstDraws, 0) << "some seed must have drawn a 0 first and drawn again";
}

// Over 500 draws, each index differs from the one before, and together they cover exactly 0 to 6.
TEST(ItemAnswer, RandomIndicesAreSevenValuesAndNeverRepeat) {
    RandomSource random(7);
    std::int16_t previous = 0;
    std::set<int> seen;
    std::int16_t last = previous;
    for (int i = 0; i < 500; ++i) {
        const std::int16_t index = itemIndex(-1, random, previous);
        EXPECT_NE(index, last) << "draw " << i;
        seen.insert(index);
        last = index;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

// The answer is needle minus housing wrapped into 0..7. For example, 2 - 5 = -3 becomes 5, and 9 -
// 0 becomes 1.
TEST(ItemAnswer, AnswerIndexIsNeedleMinusHousingRoundTheCompass) {
    struct Case {
        int needle, housing, answer;
    };
    const Case cases[] = {{2, 5, 5}, {5, 2, 3}, {0, 0, 0}, {0, 7, 1},
                          {7, 0, 7}, {6, 6, 0}, {9, 0, 1}, {0, 9, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(answerIndexOf(static_cast<std::int16_t>(c.needle), static_cast<std::int16_t>(c.housing)),
                  c.answer)
            << c.needle << " " << c.housing;
}

// Entry k stands for index k - 1, and each step away adds 45 degrees.
TEST(ItemAnswer, AngularErrorTakesTheShorterWayRound) {
    // Errors of entries 1..8 when entry answerIndex + 1 is right.
    const int errors[3][8] = {
        {0, 45, 90, 135, 180, 135, 90, 45},  // answerIndex 0
        {135, 90, 45, 0, 45, 90, 135, 180},  // answerIndex 3
        {45, 90, 135, 180, 135, 90, 45, 0},  // answerIndex 7: entry 1 is its neighbour
    };
    const int answers[3] = {0, 3, 7};
    for (int a = 0; a < 3; ++a)
        for (int entry = 1; entry <= 8; ++entry)
            EXPECT_EQ(
                angularErrorOfEntry(static_cast<std::int16_t>(entry), static_cast<std::int16_t>(answers[a])),
                errors[a][entry - 1])
                << "entry " << entry << ", answer index " << answers[a];
}

}  // namespace
}  // namespace peilrad
