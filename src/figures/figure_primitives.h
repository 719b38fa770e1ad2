#pragma once
// The primitives that fix the geometry of the figure language once: the unit of length, the
// direction of angles, how a segment is drawn, how an area is filled, how angles are brought
// into range, and how the figure string is cut into tokens.

#include <optional>
#include <string_view>

#include "display/colours.h"
#include "figures/figure_state.h"
#include "platform/random.h"
#include "platform/surface.h"

namespace peilrad {

// Everything a figure draws with. The interpreter's state is the program's; the surface is the
// form being drawn on.
struct FigureContext {
    FigureState& state;
    Surface& surface;
    const ColourTables& colours;
    RandomSource& random;
};

enum class FillEnabled { No, Yes };

// The next token of figStr[figNo] from tokPos up to the next comma, and tokPos moved past that
// comma. Without a comma at or after tokPos there is no token: the result is empty and tokPos
// stays. The view points into figStr and is valid until that slot changes.
std::optional<std::string_view> nextToken(FigureState& st);

// newX/newY <- the current point moved segLen figure units towards heading. Draws nothing.
void stepPoint(FigureState& st);

// stepPoint, then the segment from the current point to the new point in the pen colour with
// both end pixels set; the new point becomes current.
void drawStep(const FigureContext& ctx);

// Flood fill at the current point with colour number `fill` (-1: the border colour), bounded by
// colour number `border`. The surface is left in transparent-fill mode, unless nothing was
// enabled, in which case it is not touched at all.
void fillAt(const FigureContext& ctx, int border, int fill, FillEnabled enabled);

// An angle in degrees brought into 0..360 and rounded half to even; 360 stays 360.
int normAngle(double a);

// A line in the pen colour with its end pixel set. The pen does not move.
void drawSegment(const FigureContext& ctx, double x1, double y1, double x2, double y2);

// A line from the current point to slot k with the pixel at slot k set; slot k becomes current.
void closeToSlot(const FigureContext& ctx, int k);

// A circle or axis-parallel ellipse (the surface's radius and aspect) in colour number `colour`;
// filled when the surface is in solid-fill mode.
void drawEllipse(const FigureContext& ctx, double cx, double cy, double radius, int colour,
                 double aspect = 1.0);
// The counter-clockwise arc of that shape in the pen colour between two whole-degree angles
// 0..360. Equal angles (as from normAngle: 0 and 360 are not equal) give the whole outline.
void drawArc(const FigureContext& ctx, double cx, double cy, double radius, int startDeg, int endDeg,
             double aspect = 1.0);

// The surface takes coordinates as single-precision numbers; rounding to pixels happens there.
inline double surfaceCoord(double v) {
    return static_cast<double>(static_cast<float>(v));
}

}  // namespace peilrad
