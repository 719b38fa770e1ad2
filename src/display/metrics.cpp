/*
 * Builds the screen metrics once and converts design units into screen pixels. setupScreenMetrics
 * limits the wanted area to the screen. The length functions multiply by the area-to-design ratio.
 * The position variants add half of the unused screen so the area is centred, and the dpi variants
 * first bring system-dpi values back to 96 dpi.
 */
#include "display/metrics.h"

#include <stdexcept>

namespace peilrad {

ScreenMetrics setupScreenMetrics(double wantedWidth, double wantedHeight, int screenWidth, int screenHeight,
                                 int dpiX, int dpiY) {
    if (screenWidth <= 0 || screenHeight <= 0) throw std::invalid_argument("screen size must be positive");
    if (dpiX <= 0 || dpiY <= 0) throw std::invalid_argument("screen dpi must be positive");
    ScreenMetrics m;
    m.screenWidth = screenWidth;
    m.screenHeight = screenHeight;
    // A wanted -1 is not above the screen size, so it passes here and is replaced by the whole
    // screen below.
    m.areaWidth = wantedWidth > m.screenWidth ? m.screenWidth : wantedWidth;
    m.areaHeight = wantedHeight > m.screenHeight ? m.screenHeight : wantedHeight;
    // Written as !(> 0) so that a NaN wanted size also falls back to the whole screen.
    if (!(m.areaWidth > 0)) m.areaWidth = m.screenWidth;
    if (!(m.areaHeight > 0)) m.areaHeight = m.screenHeight;
    m.dpiX = dpiX;
    m.dpiY = dpiY;
    return m;
}

double scaleLenX(const ScreenMetrics& m, double v) {
    return (m.areaWidth * v) / designWidth;
}
double scaleLenY(const ScreenMetrics& m, double v) {
    return (m.areaHeight * v) / designHeight;
}

double scalePosX(const ScreenMetrics& m, double v) {
    // With an 800-pixel area on a 1024-pixel screen, v = 320 gives 400 + 112 = 512, the screen's
    // centre column.
    return (m.areaWidth * v) / designWidth + (m.screenWidth - m.areaWidth) / 2;
}
double scalePosY(const ScreenMetrics& m, double v) {
    return (m.areaHeight * v) / designHeight + (m.screenHeight - m.areaHeight) / 2;
}

double dpiLenX(const ScreenMetrics& m, double v) {
    // At 120 dpi, v = 120 first becomes 96 design pixels, which is then scaled by area width over
    // 640.
    return (m.areaWidth * (v * (designDpi / m.dpiX))) / designWidth;
}
double dpiLenY(const ScreenMetrics& m, double v) {
    return (m.areaHeight * (v * (designDpi / m.dpiY))) / designHeight;
}
double dpiPosX(const ScreenMetrics& m, double v) {
    return dpiLenX(m, v) + (m.screenWidth - m.areaWidth) / 2;
}
double dpiPosY(const ScreenMetrics& m, double v) {
    return dpiLenY(m, v) + (m.screenHeight - m.areaHeight) / 2;
}

double scaleUniform(const ScreenMetrics& m, double v) {
    // For a 1280 x 720 area the x ratio is 2 and the y ratio is 1.5. The y ratio is used, so the
    // dial stays round and fits the shorter side.
    if (m.areaWidth / designWidth > m.areaHeight / designHeight) return (m.areaHeight * v) / designHeight;
    return (m.areaWidth * v) / designWidth;
}

}  // namespace peilrad
