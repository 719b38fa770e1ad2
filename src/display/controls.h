#pragma once
// Control set-up: every label is scaled once, when its form loads, from its layout at the
// system dpi to the drawing area, and gets the installation's character set.

#include "display/metrics.h"
#include "platform/label.h"

namespace peilrad {

// Places a label as the form layout gives it: design pixels of the 640 x 480 layout at 96 dpi,
// reported at the system dpi as the platform reports a control's geometry. The font size stays
// in points.
void placeControl(Label& label, double left, double top, double width, double height, int dpiX, int dpiY);

// Left, top, width and height through dpiPosX, dpiPosY, dpiLenX and dpiLenY, the font size
// through dpiLenY, the character set charsetNo. Applying it twice would scale twice.
void setupControl(Label& label, const ScreenMetrics& metrics, int charsetNo);

}  // namespace peilrad
