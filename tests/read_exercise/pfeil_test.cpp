/*
 * Draws the marker arrow onto a white surface and measures the green ink it leaves. inkOf scans
 * every pixel for the arrow colour, keeping the bounding box and the pixel count. The first test
 * fixes the outline's shape at design scale 1:1, and the second doubles the area and expects each
 * extent doubled.
 */
#include "read_exercise/pfeil.h"

#include <gtest/gtest.h>

namespace peilrad {
namespace {

constexpr Rgb white{255, 255, 255};
constexpr Rgb green{0, 200, 0};

struct Box {
    // The box starts inverted so the first green pixel sets all four edges. With no ink, right and
    // bottom stay at -1.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};
Box inkOf(const Surface& s) {
    Box b;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == green) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

TEST(Pfeil, AnOutlinedArrowPointingRightAtItsTip) {
    Surface s(640, 480);
    s.clear(white);
    pfeil(s, setupScreenMetrics(-1, -1, 640, 480, 96, 96), 470, 118, green);
    const Box b = inkOf(s);
    EXPECT_EQ(b.left, 440);
    EXPECT_EQ(b.right, 470);
    EXPECT_EQ(b.top, 108);
    EXPECT_EQ(b.bottom, 128);
    // Head 10 + 10 diagonal pixels, the head's back 7 + 7, shaft 20 + 20, back edge 4 + 3 (one
    // shared pixel at the tip).
    EXPECT_EQ(b.count, 80);
    const std::pair<int, int> ink[] = {{470, 118}, {465, 113}, {465, 123}, {460, 108}, {460, 114},
                                       {450, 115}, {450, 121}, {440, 115}, {440, 118}, {440, 121}};
    for (auto [x, y] : ink)
        EXPECT_EQ(s.pixel(x, y), green) << x << "," << y;
    // The shaft's midline and the points just beyond tip and tail stay white, because the arrow is
    // only outlined.
    const std::pair<int, int> blank[] = {{465, 118}, {450, 118}, {441, 118}, {439, 118}, {471, 118}};
    for (auto [x, y] : blank)
        EXPECT_EQ(s.pixel(x, y), white) << x << "," << y << " is inside or outside the outline";
}

TEST(Pfeil, ScalesWithTheArea) {
    Surface s(1280, 960);
    s.clear(white);
    // At twice the design size, the tip at 940,236 gives a 60 x 40 box instead of 30 x 20.
    pfeil(s, setupScreenMetrics(-1, -1, 1280, 960, 96, 96), 940, 236, green);
    const Box b = inkOf(s);
    EXPECT_EQ(b.left, 880);
    EXPECT_EQ(b.right, 940);
    EXPECT_EQ(b.top, 216);
    EXPECT_EQ(b.bottom, 256);
}

}  // namespace
}  // namespace peilrad
