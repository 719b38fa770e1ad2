#pragma once
// The figure interpreter: draws a figure string of one-letter commands at a position, scale
// and rotation, outlined or filled.

#include <optional>
#include <string>

#include "figures/figure_primitives.h"

namespace peilrad {

// What is wrong with a figure string. The figures are constants of the program, so any of
// these is a programming error; the figure ends at the fault, never reading past the string,
// the point slots or the colour table.
enum class FigureFault {
    None,
    NoSuchFigure,      // figNo is not 0 or 1
    MissingComma,      // a token runs to the end of the string without its comma
    MissingEndMark,    // the string ends before the end mark
    SlotOutOfRange,    // a point slot outside 0..26
    CountOutOfRange,   // a polygon corner count outside 1..12
    ColourOutOfRange,  // a colour number outside 0..16 (-1, the pen colour, where a fill allows it)
    NumberOutOfRange,  // a value or a whole number computed from it too large to draw with
    FlatEllipse,       // an ellipse with horizontal radius 0
};

struct FigureResult {
    FigureFault fault = FigureFault::None;
    int position = 0;     // 1-based position in the figure string where the faulty token starts
    std::string message;  // the report, figure text included, as also written to standard error

    bool ok() const { return fault == FigureFault::None; }
};

// Draws figure string figStr[figNo] starting at pixel (x0, y0) with pen colour number `colour`.
// One figure unit is 0.25 * scale pixels across and 0.25 * scaleY (scale when omitted) down;
// angles are degrees counter-clockwise and every angle the figure reads is turned by
// `rotation`. fillFlag enables the figure's optional fills. The pen state, point slots and
// secColour are left as the figure leaves them.
FigureResult fngrafin(const FigureContext& ctx, int figNo, int x0, int y0, int colour, double scale,
                      double rotation, FillEnabled fillFlag, std::optional<double> scaleY = std::nullopt);

}  // namespace peilrad
