#pragma once
// The housing figure with its travel arrow, drawn through the figure interpreter, and the
// compass rotation that turns needle and housing alike.

#include <cstdint>
#include <string_view>

#include "figures/fngrafin.h"
#include "platform/surface.h"

namespace peilrad {

struct CompassContext;

// The travel arrow whole, its axis one unit to the right of its direction.
inline constexpr std::string_view housingFigure =
    "m1,b5,90,m2,110,0,13,90,d19,315,d19,225,13,90,230,180,12,90,z2,b6,270,f-1,*,";
// Only the arrow's front and rear parts, centred on the origin, so that the dial shows through
// the gap. The first piece has no end mark of its own: both are drawn in one run.
inline constexpr std::string_view housingFigureOverDialFront =
    "m1,b65,0,m2,6,90,45,0,13,90,d19,315,d19,225,13,90,45,180,z2,b50,0,f-1,";
inline constexpr std::string_view housingFigureOverDialRear =
    "g1,b65,180,m2,6,90,55,180,12,270,55,0,z2,b20,180,f-1,*,";

// A direction in whole degrees brought into 0..359.
std::int16_t normalDirection(int degrees);

// Brings housingDirection into 0..359 and stores it back, puts the figure that figureOverDial
// selects into figure slot 0 and draws it at the housing centre in colour number
// housingColour, turned by housingDirection, filled when figureFillFlag is set. One figure
// unit is one design unit, scaled alike on both axes. The result is the interpreter's; the
// figures are constants, so a fault there is a programming error.
FigureResult DrawHousing(const CompassContext& p, Surface& surface);

// 0 with noRotation, without drawing a random number. Otherwise a random whole degree 0..359
// that is not a multiple of 45, so that no needle or housing direction of an item lies along a
// screen axis or diagonal.
std::int16_t PickRotation(const CompassContext& p);

// The compass constants of the start-up and the first rotation.
void setCompassConstants(const CompassContext& p);

}  // namespace peilrad
