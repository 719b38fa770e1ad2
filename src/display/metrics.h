#pragma once
// The 640 x 480 design space mapped onto a centred drawing area of the screen, and the
// operations that turn design units into screen pixels.

namespace peilrad {

constexpr double designWidth = 640.0;
constexpr double designHeight = 480.0;
// The design was laid out at this many pixels per inch.
constexpr double designDpi = 96.0;

// Set once at start-up, read-only afterwards. The defaults map the design space 1:1 onto a
// 640 x 480 screen at 96 dpi, so code that runs before the set-up (or a test that never runs
// it) scales by 1 instead of dividing by zero.
struct ScreenMetrics {
    double areaWidth = designWidth;  // pixels that the 640 design units span
    double areaHeight = designHeight;
    double screenWidth = designWidth;
    double screenHeight = designHeight;
    int dpiX = 96;
    int dpiY = 96;
};

// The metrics for a wanted area (from the settings file; -1 the whole screen) on a screen of the
// given size in pixels and logical dpi. The area is limited to the screen. Any other wanted
// size of 0 or below also gives the whole screen, so that the area is never empty or mirrored.
// A screen size or dpi of 0 or below is std::invalid_argument: no display reports one.
ScreenMetrics setupScreenMetrics(double wantedWidth, double wantedHeight, int screenWidth, int screenHeight,
                                 int dpiX, int dpiY);

// Design units to screen pixels. The product of area size and value is formed before the
// division; the results are never rounded.
double scaleLenX(const ScreenMetrics& m, double v);
double scaleLenY(const ScreenMetrics& m, double v);
double scalePosX(const ScreenMetrics& m, double v);
double scalePosY(const ScreenMetrics& m, double v);

// Device pixels at the system dpi (control geometry, font sizes in points) brought back to the
// 96-dpi design first, then scaled like design units.
double dpiLenX(const ScreenMetrics& m, double v);
double dpiLenY(const ScreenMetrics& m, double v);
double dpiPosX(const ScreenMetrics& m, double v);
double dpiPosY(const ScreenMetrics& m, double v);

// A length that scales the same in x and y: the smaller of the two ratios, the x ratio on a tie.
double scaleUniform(const ScreenMetrics& m, double v);

}  // namespace peilrad
