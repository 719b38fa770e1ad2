/*
 * Paints the raised face of a label that has no caption of its own and places a caption on it in a
 * font set for the moment. Both functions save the form's font, draw the face at the label's
 * rectangle, set their own font, print, and then put the saved font back.
 */
#include "instructions/button_face.h"

#include "display/metrics.h"
#include "display/screen_frame.h"
#include "platform/form.h"
#include "platform/numbers.h"

namespace peilrad {

void PaintButtonFace(const ScreenMetrics& metrics, int charsetNo, const Label& label,
                     std::string_view caption, double size) {
    Surface& s = label.form().surface();
    const FontSpec saved = s.font();
    const FaceRect r = faceRectOf(label);
    drawRaisedFace(s, r);
    s.setFont(FontSpec{"Arial", dpiLenY(metrics, size), false, charsetNo});
    // Centring subtracts half the text from the rectangle's middle: for L 10, R 110 and a caption
    // 40 wide, x = 10 + 50 - 20 = 40.
    s.moveTo(r.L + (r.R - r.L) / 2.0 - s.textWidth(caption) / 2,
             r.T + (r.B - r.T) / 2.0 - s.textHeight(caption) / 2);
    s.print(caption);
    FontSpec restored = saved;
    restored.points = roundHalfEven(saved.points);
    s.setFont(restored);
}

void PaintLabel(const ScreenMetrics& metrics, int charsetNo, const Label& target, std::string_view caption) {
    Surface& s = target.form().surface();
    const FontSpec saved = s.font();
    const FaceRect r = faceRectOf(target);
    drawRaisedFace(s, r);
    FontSpec font = saved;
    font.bold = false;
    font.points = dpiLenY(metrics, 12);
    font.charset = charsetNo;
    s.setFont(font);
    s.moveTo(r.L + (r.R - r.L) / 2.0 - s.textWidth(caption) / 2, r.T + scaleLenY(metrics, 6));
    s.print(caption);
    FontSpec restored = saved;
    restored.points = roundHalfEven(saved.points);
    s.setFont(restored);
}

}  // namespace peilrad
