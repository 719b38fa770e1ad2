#include "read_exercise/direction_list.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace peilrad {
namespace {

// The design space 1:1 on a 640 x 480 screen.
const ScreenMetrics oneToOne = setupScreenMetrics(-1, -1, 640, 480, 96, 96);

DirectionList listOf(int rlen, int selected = 1) {
    DirectionList l;
    l.rlen = static_cast<std::int16_t>(rlen);
    l.selectedEntry = static_cast<std::int16_t>(selected);
    l.initials = U"NNOSSSWN";
    return l;
}

TEST(DirectionList, RowFramesAreTwentyUnitsWiderThanTheWidestNameUpToDesignX638) {
    const std::pair<int, int> cases[] = {{0, 20}, {100, 120}, {138, 158}, {139, 158}, {400, 158}};
    for (auto [widest, rlen] : cases) {
        DirectionList l;
        l.widestName = static_cast<std::int16_t>(widest);
        EXPECT_EQ(rowFrameWidth(l, oneToOne), rlen) << widest;
    }
    // Twice the design size: the cap is 316 pixels.
    DirectionList l;
    l.widestName = 300;
    EXPECT_EQ(rowFrameWidth(l, setupScreenMetrics(-1, -1, 1280, 960, 96, 96)), 316);

    const RowOutline row3 = rowOutline(listOf(120), oneToOne, 3);
    EXPECT_EQ(row3.left, 480);
    EXPECT_EQ(row3.top, 172);
    EXPECT_EQ(row3.right, 600);
    EXPECT_EQ(row3.bottom, 208);
}

TEST(DirectionList, PressesCountOnlyStrictlyInsideTheList) {
    const DirectionList l = listOf(120);
    struct Case {
        int x, y, entry;
    };
    const Case cases[] = {
        {481, 101, 1}, {599, 387, 8}, {540, 135, 1}, {540, 136, 2},  // rows meet at y 136
        {540, 387, 8}, {540, 100, 0},                                // top edge
        {480, 200, 0},                                               // left edge
        {600, 200, 0},                                               // right edge, x 480 + rlen
        {540, 388, 0},                                               // bottom edge
        {470, 200, 0}, {540, 50, 0},  {620, 200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryAt(l, oneToOne, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)),
                  c.entry)
            << c.x << "," << c.y;
}

TEST(DirectionList, ABottomStripOfTheLastRowStaysInTheLastEntry) {
    // A 700-pixel area: rows are 52.5 pixels high, rounded to 52 for the division, so the last
    // 3.5 pixels of the list would make a ninth entry.
    const ScreenMetrics m = setupScreenMetrics(-1, -1, 933, 700, 96, 96);
    const DirectionList l = listOf(150);
    const auto x = static_cast<std::int16_t>(scalePosX(m, 500));
    EXPECT_EQ(entryAt(l, m, x, 557), 8);
    EXPECT_EQ(entryAt(l, m, x, 565), 8);
    EXPECT_EQ(entryAt(l, m, x, 566), 0);  // below the list
    EXPECT_EQ(entryAt(l, m, x, 147), 1);
}

TEST(DirectionList, InitialsAreTrimmedCapitalsOnePerName) {
    const std::array<std::string, 8> names = {" Norden ", "nordosten", "Osten", "süden",
                                              "",         "   ",       "Éire",  "West"};
    EXPECT_EQ(initialsOf(names.data(), 8), U"NNOS\uFFFF\uFFFFÉW");
}

TEST(DirectionList, InitialLettersStepThroughTheNamesInListOrder) {
    struct Case {
        int selected;
        std::u32string letter;
        int entry;
    };
    const Case cases[] = {
        {1, U"N", 2},  {2, U"N", 8}, {8, U"N", 1},  // and round again
        {1, U"S", 4},  {4, U"S", 5}, {6, U"S", 4},  //
        {3, U"O", 3},                               // the only O is selected already
        {7, U"W", 7},  {1, U"X", 0}, {1, U"n", 0},  // capitals only
        {1, U"SS", 4},                              // a two-letter capital finds two initials in a row
    };
    for (const Case& c : cases) {
        DirectionList l = listOf(120, c.selected);
        EXPECT_EQ(entryByInitial(l, c.letter), c.entry) << c.selected << " " << static_cast<int>(c.letter[0]);
    }
}

}  // namespace
}  // namespace peilrad
