#pragma once
// The marker arrow that points at the right entry of the direction list after an answer.

#include "display/metrics.h"
#include "platform/colour.h"
#include "platform/surface.h"

namespace peilrad {

// The outline of an arrow pointing right with its tip at pixel (i, j): a head 10 design units
// long and 20 high, a shaft 20 long and 6 high. Not filled; the two halves overlap by a pixel
// on the shaft's back edge.
void pfeil(Surface& surface, const ScreenMetrics& metrics, double i, double j, Rgb col);

}  // namespace peilrad
