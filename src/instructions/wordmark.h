#pragma once
// The family wordmark "QUINDEL" in the top right corner of every instruction screen: seven block
// capitals drawn as double outlines with one-pixel lines, sized by the height of the drawing area.

#include <cstdint>

#include "display/metrics.h"
#include "platform/surface.h"

namespace peilrad {

// Letter metrics in screen pixels: cell width k and height c, outline distance d, gap a between
// cells (may be fractional), depth b of openings and side bars from the top or bottom edge.
struct WordmarkMetrics {
    double k, c, d, a, b;
};

WordmarkMetrics wordmarkMetrics(double areaHeight);

// Total width of the wordmark: seven cells, six gaps and the leg of the last letter.
double wordmarkWidth(const WordmarkMetrics& m);

// Chooses the metrics and the position (34 design units left of the area's width, 6 below the
// surface's top, measured from the surface's edges) and draws the letters in grey 170.
void DrawWordmark(Surface& surface, const ScreenMetrics& metrics);

// Draws the seven letters with the top left corner of the first cell at (x0, y0).
void WordmarkLetters(Surface& surface, std::int16_t x0, std::int16_t y0, double k, double c, double d,
                     double a, double b, Rgb colour);

}  // namespace peilrad
