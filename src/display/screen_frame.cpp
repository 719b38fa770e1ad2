/*
 * Turns a label's position into whole-pixel corners and paints on a surface from them: a filled
 * face with light and dark edges, a cross over that face for the cancel mark, and a black box
 * around the scaled design area.
 */
#include "display/screen_frame.h"

#include "display/system_colours.h"
#include "platform/form.h"
#include "platform/numbers.h"

namespace peilrad {

namespace {

int rounded(double v) {
    return static_cast<int>(roundHalfEven(v));
}

}  // namespace

FaceRect faceRectOf(const Label& label) {
    FaceRect r;
    r.L = rounded(label.left);
    r.T = rounded(label.top);
    // R comes from the rounded L, so left 10.4 with width 20 gives L 10 and R 29: twenty pixels,
    // both ends included.
    r.R = rounded(r.L + label.width - 1);
    r.B = rounded(r.T + label.height - 1);
    return r;
}

void drawRaisedFace(Surface& s, const FaceRect& r) {
    const SystemColours& c = systemColours;
    const int L = r.L, T = r.T, R = r.R, B = r.B;
    // Lines leave out their end pixel; the order matters where the edges meet at the corners.
    s.fillBox(L, T, R, B, c.buttonFace);
    s.line(L, T, L, B - 1, c.buttonHighlight);
    s.line(L + 1, T, L + 1, B - 2, c.light3D);
    s.line(L, T, R, T, c.buttonHighlight);
    s.line(L + 1, T + 1, R, T + 1, c.light3D);
    s.line(L + 1, B - 1, R, B - 1, c.buttonShadow);
    // Runs to R + 1 so that the left-out end pixel lies past the face and (R, B) itself gets the
    // dark colour.
    s.line(L, B, R + 1, B, c.buttonText);
    s.line(R - 1, T + 1, R - 1, B - 1, c.buttonShadow);
    s.line(R, T, R, B, c.buttonText);
}

void drawCancelMark(const Label& LabelCancel) {
    if (!LabelCancel.visible()) return;
    Surface& s = LabelCancel.form().surface();
    const FaceRect r = faceRectOf(LabelCancel);
    drawRaisedFace(s, r);
    // The cross: two strokes, each two pixels wide.
    const Rgb ink = systemColours.buttonText;
    const int L = r.L, T = r.T, R = r.R, B = r.B;
    s.line(L + 4, T + 3, R - 4, B - 3, ink);
    // Each second line starts and ends one pixel further right, which widens the stroke.
    s.line(L + 5, T + 3, R - 3, B - 3, ink);
    s.line(L + 4, B - 4, R - 4, T + 2, ink);
    s.line(L + 5, B - 4, R - 3, T + 2, ink);
}

void DrawAreaFrame(Surface& surface, const ScreenMetrics& m) {
    if (!(m.areaWidth < m.screenWidth)) return;
    const double x1 = roundHalfEven(scalePosX(m, 0) - 1);
    const double y1 = roundHalfEven(scalePosY(m, 0) - 1);
    const double x2 = roundHalfEven(scalePosX(m, designWidth));
    const double y2 = roundHalfEven(scalePosY(m, designHeight));
    surface.box(x1, y1, x2, y2, Rgb{0, 0, 0});
}

}  // namespace peilrad
