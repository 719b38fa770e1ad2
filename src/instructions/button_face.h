#pragma once
// Push buttons painted on a form: a transparent label without a caption of its own shows the
// raised face and caption painted under it. The painting is not kept: a repaint of the form
// erases it, so forms paint their buttons from their paint events.

#include <string_view>

#include "display/metrics.h"
#include "platform/label.h"

namespace peilrad {

// The raised face at the label's rectangle with `caption` centred in both directions, in
// "Arial" (not bold) at dpiLenY(size) points and in the form's drawing colour. The form's font
// comes back as it was, except that its size is rounded to a whole number. A caption wider
// than the label overflows on both sides.
void PaintButtonFace(const ScreenMetrics& metrics, int charsetNo, const Label& label,
                     std::string_view caption, double size);

// The same face for the set exercise's buttons: the caption at dpiLenY(12) points in the form's
// font (bold off), centred across but 6 design units below the top edge. The font size, bold
// flag and character set come back as they were, the size rounded to a whole number.
void PaintLabel(const ScreenMetrics& metrics, int charsetNo, const Label& target, std::string_view caption);

}  // namespace peilrad
