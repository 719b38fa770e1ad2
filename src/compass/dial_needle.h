#pragma once
// The dial, a filled circle, and the magnetic needle, a slim two-coloured rhombus turning about
// the dial centre, with the damped swing that lets the needle settle.
//
// The point at angle phi and radius r (design units) lies at (scalePosX(dialCentreX) +
// scaleUniform(r sin phi), scalePosY(dialCentreY) + scaleUniform(r cos phi)): phi = 0 straight
// below the centre, pi/2 to its right. The needle's tip D therefore points, for a needle angle
// a, in the screen direction (cos a, -sin a).

#include "compass/compass_state.h"
#include "compass/swing_pace.h"
#include "platform/surface.h"

namespace peilrad {

struct CompassContext;

// Colour numbers of the compass.
inline constexpr int dialOutlineColour = 5;
inline constexpr int dialFillColour = 6;    // also paints over an old needle
inline constexpr int needleTipColour = 7;   // the half towards tip D
inline constexpr int needleTailColour = 8;  // the half towards tip A and the cross bar

// The needle point at angle phi (radians) and radius r (design units) in screen pixels.
NeedlePoint needlePoint(const CompassContext& p, double phi, double r);

// The needle's corners A, B, D, C for a needle angle.
std::array<NeedlePoint, 4> needleCorners(const CompassContext& p, double angle);

// The needle angle (radians) of a needle index under the compass rotation (degrees): the index
// stands for a multiple of 45 degrees added to the rotation.
double needleAngleOf(std::int16_t compassRotation, int needleIndex);

// The dial filled in colour number 6 with its outline in 5. Leaves the surface's fill mode
// transparent, whatever it was before.
void DrawDial(const CompassContext& p, Surface& surface);

// Paints over the needle last drawn (unless none was drawn yet in this run), then draws the
// needle at needleDrawnAngle and remembers its outline.
void DrawNeedle(const CompassContext& p, Surface& surface);

// Settles the needle at needleBaseAngle. With needleSwing (task) two random numbers pick the
// swing's amplitude and side, and twelve damped steps 0.07 s apart are drawn and presented, no
// input being handled meanwhile; the last one lies within 0.004 rad of the base angle. Without
// it the needle is drawn once, exactly at the base angle, with no wait and no random number.
void SwingNeedle(const CompassContext& p, Surface& surface, SwingPace& pace);

// The pace of the swing.
inline constexpr int swingSteps = 12;
inline constexpr double swingStepSeconds = 0.07;

}  // namespace peilrad
