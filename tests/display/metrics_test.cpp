/*
 * Tests setupScreenMetrics and the scaling functions. The wanted area is limited to the screen;
 * -1, 0 or a negative value means the whole screen on that axis. The dpi is kept, and a screen
 * without size or dpi is rejected. scalePos and scaleLen map 640 x 480 design units into the area,
 * with the area centred on the screen. The dpi forms first bring device pixels back to 96 dpi. A
 * ScreenMetrics that was never set up maps values one to one.
 */
#include "display/metrics.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/numbers.h"

namespace peilrad {
namespace {

TEST(SetupScreenMetrics, LimitsTheWantedAreaToTheScreen) {
    struct Case {
        double wantedW, wantedH;
        int screenW, screenH;
        double areaW, areaH;
    };
    // Each case gives the wanted size, the screen and the area expected. The area is clipped to
    // the screen axis by axis, so 2000 x -1 on 1024 x 768 gives the whole screen, and a fractional
    // width such as 640.5 is kept as it is.
    for (Case c : {Case{800, 600, 1024, 768, 800, 600},
                   {-1, -1, 1280, 1024, 1280, 1024},
                   {2000, 2000, 1024, 768, 1024, 768},
                   {2000, -1, 1024, 768, 1024, 768},
                   {-1, 600, 1024, 768, 1024, 600},
                   {1024, 768, 1024, 768, 1024, 768},
                   {640.5, 480, 1024, 768, 640.5, 480},
                   // No other wanted size of 0 or below can make a sensible area.
                   {0, 0, 1024, 768, 1024, 768},
                   {-5, -0.5, 1024, 768, 1024, 768}}) {
        ScreenMetrics m = setupScreenMetrics(c.wantedW, c.wantedH, c.screenW, c.screenH, 96, 96);
        EXPECT_EQ(m.areaWidth, c.areaW) << c.wantedW << " x " << c.wantedH;
        EXPECT_EQ(m.areaHeight, c.areaH) << c.wantedW << " x " << c.wantedH;
        EXPECT_EQ(m.screenWidth, c.screenW);
        EXPECT_EQ(m.screenHeight, c.screenH);
    }
}

TEST(SetupScreenMetrics, KeepsTheDpi) {
    ScreenMetrics m = setupScreenMetrics(-1, -1, 1024, 768, 120, 144);
    EXPECT_EQ(m.dpiX, 120);
    EXPECT_EQ(m.dpiY, 144);
}

// A zero or negative screen width or height, or a zero or negative dpi on either axis, throws
// std::invalid_argument.
TEST(SetupScreenMetrics, RejectsAScreenWithoutSizeOrDpi) {
    EXPECT_THROW(setupScreenMetrics(-1, -1, 0, 768, 96, 96), std::invalid_argument);
    EXPECT_THROW(setupScreenMetrics(-1, -1, 1024, -768, 96, 96), std::invalid_argument);
    EXPECT_THROW(setupScreenMetrics(-1, -1, 1024, 768, 0, 96), std::invalid_argument);
    EXPECT_THROW(setupScreenMetrics(-1, -1, 1024, 768, 96, -96), std::invalid_argument);
}

TEST(Scaling, CentresASmallerAreaOnTheScreen) {
    ScreenMetrics m = setupScreenMetrics(800, 600, 1024, 768, 96, 96);
    // The centring offset is (1024 - 800) / 2 = 112, and x 640 maps to 112 + 640 * 800 / 640 =
    // 912.
    EXPECT_EQ(scalePosX(m, 0), 112);
    EXPECT_EQ(scalePosX(m, 640), 912);
    EXPECT_EQ(scalePosY(m, 0), 84);
    EXPECT_EQ(scalePosY(m, 480), 684);
    EXPECT_EQ(scaleLenX(m, 320), 400);
    // Lengths get no offset: 240 * 600 / 480 = 300.
    EXPECT_EQ(scaleLenY(m, 240), 300);
    EXPECT_EQ(dpiPosX(m, 640), 912);  // at 96 dpi the dpi forms equal the design forms
    EXPECT_EQ(dpiPosY(m, 0), 84);
}

TEST(Scaling, WholeScreenArea) {
    ScreenMetrics m = setupScreenMetrics(-1, -1, 1280, 1024, 96, 96);
    // With the wanted size -1 the area is the whole 1280 x 1024 screen, so the offset is 0 and the
    // ratios are 2.0 and 2.1333.
    EXPECT_EQ(scaleLenX(m, 640), 1280);
    EXPECT_EQ(scaleLenY(m, 480), 1024);
    EXPECT_EQ(scalePosX(m, 0), 0);
    // x ratio 2.0 is smaller than y ratio 2.1333...
    EXPECT_EQ(scaleUniform(m, 480), 960);
}

TEST(Scaling, AreaLimitedToTheScreenHasNoOffset) {
    ScreenMetrics m = setupScreenMetrics(2000, 2000, 1024, 768, 96, 96);
    // Clipped to the screen, the area equals it, so the centring offset is 0 and 640 x 480 maps to
    // the screen corner.
    EXPECT_EQ(scalePosX(m, 0), 0);
    EXPECT_EQ(scalePosY(m, 0), 0);
    EXPECT_EQ(scalePosX(m, 640), 1024);
    EXPECT_EQ(scalePosY(m, 480), 768);
}

TEST(Scaling, DpiFormsBringDevicePixelsBackTo96Dpi) {
    ScreenMetrics at120 = setupScreenMetrics(640, 480, 640, 480, 120, 120);
    // At 120 dpi a device length becomes 12 * 96 / 120 = 9.6; the area equals the design size
    // here, so no further scaling applies.
    EXPECT_DOUBLE_EQ(dpiLenY(at120, 12), 9.6);
    EXPECT_DOUBLE_EQ(dpiLenX(at120, 100), 80);
    ScreenMetrics at96 = setupScreenMetrics(640, 480, 640, 480, 96, 96);
    for (double v : {12.0, 100.0, 7.25, -3.0}) {
        EXPECT_EQ(dpiLenX(at96, v), v);
        EXPECT_EQ(dpiLenY(at96, v), v);
    }
    // Each axis uses its own dpi and adds its own offset.
    ScreenMetrics mixed = setupScreenMetrics(800, 600, 1024, 768, 120, 144);
    // x: 640 * 96 / 120 = 512, then * 800 / 640 = 640, plus 112 gives 752. y: 480 * 96 / 144 =
    // 320, then * 600 / 480 = 400, plus 84 gives 484.
    EXPECT_DOUBLE_EQ(dpiPosX(mixed, 640), 800 * 0.8 + 112);
    EXPECT_DOUBLE_EQ(dpiPosY(mixed, 480), 600 * (96.0 / 144) + 84);
}

TEST(Scaling, UniformTakesTheSmallerRatioAndXOnATie) {
    struct Case {
        double w, h, v, expected;
    };
    // The ratios are area / 640 against area / 480: 1280 x 720 gives 2.0 and 1.5, so 100 becomes
    // 150. 800 x 900 gives 1.25 and 1.875, so 100 becomes 125.
    for (Case c : {Case{1280, 720, 100, 150},  // y ratio 1.5 is smaller
                   {800, 900, 100, 125},       // x ratio 1.25 is smaller
                   // Equal ratios: (W*v)/640 and (H*v)/480 differ in the last bit here; x wins.
                   {1000, 750, 1.1, 1.71875}}) {
        ScreenMetrics m = setupScreenMetrics(c.w, c.h, 2000, 2000, 96, 96);
        EXPECT_EQ(scaleUniform(m, c.v), c.expected) << c.w << " x " << c.h;
    }
}

// The area size multiplies the value before the division (and the dpi factor is applied to the
// value first). Other orders land on the other side of a half here, which moves a pixel.
TEST(Scaling, FactorOrderDecidesHalfPixels) {
    enum class Op { LenX, LenY, DpiLenX, DpiLenY };
    struct Case {
        Op op;
        double area, v;
        int dpi;
        double exact, pixel;
    };
    // For example, 112 * 660 / 640 is exactly 115.5, which rounds half to even to 116. 120 * 664 /
    // 640 = 124.5 rounds to 124. The dpi rows first give 12 * 96 / 120 = 9.6, which then scales by
    // 700 / 640 to just above 10.5.
    for (Case c : {Case{Op::LenX, 660, 112, 96, 115.5, 116},
                   {Op::LenX, 664, 120, 96, 124.5, 124},
                   {Op::LenX, 650, 147.2, 96, 149.49999999999997, 149},
                   {Op::LenY, 500, 21.6, 96, 22.5, 22},
                   {Op::LenY, 550, 81.6, 96, 93.5, 94},
                   {Op::DpiLenX, 700, 12, 120, 10.500000000000002, 11},
                   {Op::DpiLenY, 500, 3, 120, 2.5000000000000004, 3}}) {
        ScreenMetrics m = setupScreenMetrics(c.area, c.area, 2000, 2000, c.dpi, c.dpi);
        double got = c.op == Op::LenX      ? scaleLenX(m, c.v)
                     : c.op == Op::LenY    ? scaleLenY(m, c.v)
                     : c.op == Op::DpiLenX ? dpiLenX(m, c.v)
                                           : dpiLenY(m, c.v);
        EXPECT_EQ(got, c.exact) << "area " << c.area << " v " << c.v;
        // roundHalfEven is the rounding that turns these exact values into pixels.
        EXPECT_EQ(roundHalfEven(got), c.pixel) << "area " << c.area << " v " << c.v;
    }
}

TEST(Scaling, MetricsBeforeSetupMapDesignUnitsOneToOne) {
    // Default-constructed metrics have not been through setupScreenMetrics.
    ScreenMetrics m;
    for (double v : {0.0, 123.4, 640.0}) {
        EXPECT_EQ(scalePosX(m, v), v);
        EXPECT_EQ(scalePosY(m, v), v);
        EXPECT_EQ(dpiLenY(m, v), v);
        EXPECT_EQ(scaleUniform(m, v), v);
    }
}

}  // namespace
}  // namespace peilrad
