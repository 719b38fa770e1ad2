#pragma once
// Screen furniture drawn straight onto a form: the raised face of a push button, the cancel mark
// over the transparent LabelCancel, and the thin frame around a design area narrower than the
// screen.

#include "display/metrics.h"
#include "platform/label.h"
#include "platform/surface.h"

namespace peilrad {

// A label's rectangle as whole pixels, both corners included: L and T are the label's left and
// top rounded; R and B are rounded from L + width - 1 and T + height - 1.
struct FaceRect {
    int L = 0;
    int T = 0;
    int R = 0;
    int B = 0;
};
FaceRect faceRectOf(const Label& label);

// A raised button face on (L, T)-(R, B): filled with the button-face colour, a light upper and
// left edge two pixels wide and a dark lower and right edge, in the desktop's 3D colours.
void drawRaisedFace(Surface& surface, const FaceRect& r);

// The cancel mark, a raised button with a cross, at the rectangle of LabelCancel on the surface
// of the form that holds it. A hidden LabelCancel gets no mark.
void drawCancelMark(const Label& LabelCancel);

// A black outline one pixel outside the design area on the left and top, on the first pixel
// beyond it on the right and bottom. Nothing is drawn when the area spans the screen's width,
// whatever its height: the frame would lie off the screen at the sides.
void DrawAreaFrame(Surface& surface, const ScreenMetrics& metrics);

}  // namespace peilrad
