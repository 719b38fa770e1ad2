#include "instructions/wordmark.h"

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
