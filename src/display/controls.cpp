/*
 * Positions labels in two steps: placeControl at construction and setupControl at load.
 */
#include "display/controls.h"

namespace peilrad {

void placeControl(Label& label, double left, double top, double width, double height, int dpiX, int dpiY) {
    // At 120 dpi, left 275 becomes 275*120/96 = 343.75. dpiPosX later divides by 120/96, bringing
    // it back to 275 design units before scaling.
    label.left = left * dpiX / designDpi;
    label.top = top * dpiY / designDpi;
    label.width = width * dpiX / designDpi;
    label.height = height * dpiY / designDpi;
}

void setupControl(Label& label, const ScreenMetrics& m, int charsetNo) {
    label.left = dpiPosX(m, label.left);
    label.top = dpiPosY(m, label.top);
    label.width = dpiLenX(m, label.width);
    label.height = dpiLenY(m, label.height);
    // The font size scales with the area's height, just like the label's vertical geometry.
    label.font.points = dpiLenY(m, label.font.points);
    label.font.charset = charsetNo;
}

}  // namespace peilrad
