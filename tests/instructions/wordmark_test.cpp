#include "instructions/wordmark.h"

#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "support/pixel_compare.h"

namespace peilrad {
namespace {

constexpr Rgb grey{170, 170, 170};
constexpr Rgb navy{0, 0, 64};

struct SizeCase {
    int screenW, screenH;
    double k, c;
    int cellSpacing;
};
class WordmarkSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WordmarkSize, LettersFillTheirCellsAndKeepTheirDistance) {
    auto p = GetParam();
    ScreenMetrics m = setupScreenMetrics(-1, -1, p.screenW, p.screenH, 96, 96);
    WordmarkMetrics wm = wordmarkMetrics(m.areaHeight);
    EXPECT_EQ(wm.k, p.k);
    EXPECT_EQ(wm.c, p.c);
    Surface s(p.screenW, 80);
    s.clear(navy);
    DrawWordmark(s, m);
    testing::PixelSet ink = testing::pixelsOf(s, grey);
    ASSERT_FALSE(ink.empty());
    // Nothing but the wordmark's grey was drawn.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            ASSERT_TRUE(s.pixel(x, y) == navy || s.pixel(x, y) == grey);

    int left = ink.begin()->first, right = left, top = 1 << 30, bottom = -1;
    for (auto [x, y] : ink)
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
    int y0 = static_cast<int>(roundHalfEven(scaleLenY(m, 6)));
    EXPECT_EQ(top, y0);
    EXPECT_EQ(bottom, y0 + static_cast<int>(p.c));
    // Seven cells p.cellSpacing apart; every letter stays in its cell, the last one's leg
    // reaches 4 pixels beyond.
    for (auto [x, y] : ink) {
        int cell = std::min(6, (x - left) / p.cellSpacing);
        int within = x - left - cell * p.cellSpacing;
        EXPECT_LE(within, cell == 6 ? p.k + 4 : p.k) << "pixel " << x << "," << y << " of letter " << cell;
    }
    EXPECT_EQ(right, left + 6 * p.cellSpacing + static_cast<int>(p.k) + 4);
    // Every cell holds a letter.
    for (int cell = 0; cell < 7; ++cell) {
        bool any = false;
        for (auto [x, y] : ink)
            any = any || (x >= left + cell * p.cellSpacing && x <= left + cell * p.cellSpacing + p.k);
        EXPECT_TRUE(any) << "letter " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(ByAreaHeight, WordmarkSize,
                         ::testing::Values(SizeCase{640, 480, 10, 16, 12}, SizeCase{800, 600, 12, 20, 15},
                                           SizeCase{1024, 768, 14, 24, 17},
                                           SizeCase{1280, 1024, 16, 28, 19}));

class WordmarkQ : public ::testing::TestWithParam<double> {};

// A Q whose tail lies inside its bowl reads as an O. The tail must end in the cell's lower right
// corner outside the bowl's outline (the bowl's right side and bottom stop short of the corner)
// and reach from there, through the letter's own lines, into the counter.
TEST_P(WordmarkQ, TailLeavesTheBowlAtItsLowerRightCorner) {
    const WordmarkMetrics m = wordmarkMetrics(GetParam());
    const int x0 = 5, y0 = 5, k = static_cast<int>(m.k), c = static_cast<int>(m.c), d = static_cast<int>(m.d);
    Surface s(160, 50);
    s.clear(navy);
    WordmarkLetters(s, x0, y0, m.k, m.c, m.d, m.a, m.b, grey);
    auto ink = [&](int x, int y) { return s.pixel(x0 + x, y0 + y) == grey; };  // cell coordinates

    ASSERT_TRUE(ink(k, c)) << "no tail in the corner";
    ASSERT_TRUE(ink(k, 0) && ink(0, c));  // the bowl's outline along the cell's edges
    bool rightOpen = false, bottomOpen = false;
    for (int y = 0; y < c; ++y)
        rightOpen = rightOpen || !ink(k, y);
    for (int x = 0; x < k; ++x)
        bottomOpen = bottomOpen || !ink(x, c);
    EXPECT_TRUE(rightOpen) << "the bowl's right side runs down into the corner";
    EXPECT_TRUE(bottomOpen) << "the bowl's bottom runs into the corner";

    // Follow the lines from the corner; they must enter the counter, inside the bowl's inner
    // outline.
    std::vector<std::pair<int, int>> todo{{k, c}};
    std::set<std::pair<int, int>> seen{{k, c}};
    bool inCounter = false;
    while (!todo.empty() && !inCounter) {
        auto [x, y] = todo.back();
        todo.pop_back();
        inCounter = x > d && x < k - d && y > d && y < c - d;
        for (int nx = x - 1; nx <= x + 1; ++nx)
            for (int ny = y - 1; ny <= y + 1; ++ny)
                if (nx >= 0 && nx <= k && ny >= 0 && ny <= c && ink(nx, ny) && seen.insert({nx, ny}).second)
                    todo.push_back({nx, ny});
    }
    EXPECT_TRUE(inCounter) << "the tail does not reach into the counter";
}

INSTANTIATE_TEST_SUITE_P(ByAreaHeight, WordmarkQ, ::testing::Values(480.0, 600.0, 768.0, 1024.0));

TEST(Wordmark, EndsThirtyFourPixelsFromTheRightOfADesignSizedArea) {
    ScreenMetrics m = setupScreenMetrics(-1, -1, 640, 480, 96, 96);
    Surface s(640, 480);
    s.clear(navy);
    DrawWordmark(s, m);
    int right = 0;
    for (auto [x, y] : testing::pixelsOf(s, grey))
        right = std::max(right, x);
    EXPECT_EQ(640 - right, 34);
}

TEST(Wordmark, IgnoresTheCentringOffsetOfAnAreaNarrowerThanTheScreen) {
    // An 800-wide area centred on a 1280 screen: the wordmark is placed from the surface's left
    // edge as if the area started there, 34 design units left of x = 800 (not of x = 1040).
    ScreenMetrics m = setupScreenMetrics(800, 600, 1280, 1024, 96, 96);
    Surface s(1280, 100);
    s.clear(navy);
    DrawWordmark(s, m);
    int left = 1 << 30;
    for (auto [x, y] : testing::pixelsOf(s, grey))
        left = std::min(left, x);
    double width = 7 * 12 + 6 * 2.6 + 4;
    EXPECT_EQ(left, static_cast<int>(roundHalfEven(800 - width - 800.0 * 34 / 640)));
}

}  // namespace
}  // namespace peilrad
