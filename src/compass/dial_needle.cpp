#include "compass/dial_needle.h"

#include <cmath>

#include "compass/compass_context.h"
#include "display/colours.h"
#include "display/metrics.h"
#include "platform/numbers.h"

namespace peilrad {

namespace {

// The damping base of the swing, as the exercise has always used it (not quite e).
constexpr double dampingBase = 2.71828;

void needleOutline(Surface& s, const std::array<NeedlePoint, 4>& abdc, Rgb tail, Rgb tip) {
    const NeedlePoint& a = abdc[0];
    const NeedlePoint& b = abdc[1];
    const NeedlePoint& d = abdc[2];
    const NeedlePoint& c = abdc[3];
    s.line(a.x, a.y, b.x, b.y, tail);
    s.line(b.x, b.y, d.x, d.y, tip);
    s.line(d.x, d.y, c.x, c.y, tip);
    s.line(c.x, c.y, a.x, a.y, tail);
    s.line(b.x, b.y, c.x, c.y, tail);
}

}  // namespace

NeedlePoint needlePoint(const CompassContext& p, double phi, double r) {
    const ScreenMetrics& m = p.metrics;
    return {toInt16(scalePosX(m, p.task.dialCentreX) + scaleUniform(m, r * std::sin(phi))),
            toInt16(scalePosY(m, p.task.dialCentreY) + scaleUniform(m, r * std::cos(phi)))};
}

std::array<NeedlePoint, 4> needleCorners(const CompassContext& p, double angle) {
    const CompassState& c = p.compass;
    const double side = c.needleSideAngle;
    const double theta = angle - side;
    return {needlePoint(p, theta, c.needleHalfLength),             // A, one tip
            needlePoint(p, theta - side, c.needleHalfWidth),       // B, one side corner
            needlePoint(p, theta + 2 * side, c.needleHalfLength),  // D, the other tip
            needlePoint(p, theta + side, c.needleHalfWidth)};      // C, the other side corner
}

double needleAngleOf(std::int16_t compassRotation, int needleIndex) {
    const double pi = 4 * std::atan(1.0);
    return compassRotation * 2 * pi / 360 + needleIndex * pi / 4;
}

void DrawDial(const CompassContext& p, Surface& s) {
    const ScreenMetrics& m = p.metrics;
    s.setFillMode(FillMode::Solid);
    s.setFillColour(colourOf(p.colours, dialFillColour));
    s.circle(scalePosX(m, p.task.dialCentreX), scalePosY(m, p.task.dialCentreY),
             scaleUniform(m, p.compass.dialRadius), colourOf(p.colours, dialOutlineColour));
    // Later circles and figures are outlines only.
    s.setFillMode(FillMode::Transparent);
}

void DrawNeedle(const CompassContext& p, Surface& s) {
    CompassState& c = p.compass;
    const std::array<NeedlePoint, 4> corners = needleCorners(p, c.needleDrawnAngle);
    // The old outline lies inside the dial (same centre, same size), so the dial's fill colour
    // removes it even after the surface was cleared and the dial drawn again.
    if (!c.needleNotDrawn) {
        const Rgb fill = colourOf(p.colours, dialFillColour);
        needleOutline(s, c.savedNeedle, fill, fill);
    }
    c.needleNotDrawn = false;
    needleOutline(s, corners, colourOf(p.colours, needleTailColour), colourOf(p.colours, needleTipColour));
    c.savedNeedle = corners;
}

void SwingNeedle(const CompassContext& p, Surface& s, SwingPace& pace) {
    CompassState& c = p.compass;
    if (!p.task.needleSwing) {
        c.needleDrawnAngle = c.needleBaseAngle;
        DrawNeedle(p, s);
        return;
    }
    const double amplitude = roundHalfEven(2 * p.random.next() + 1);  // 1, 2 or 3
    const double side = p.random.next() > 0.5 ? 1.0 : -1.0;
    double due = pace.now();
    for (int i = 1; i <= swingSteps; ++i) {
        c.needleDrawnAngle =
            c.needleBaseAngle + std::pow(dampingBase, -0.5 * i) * side * amplitude * std::sin(double(i));
        // Each step is due one step after the previous one was due, not after it was drawn, so
        // the time spent drawing and presenting does not stretch the pace. A step that comes
        // late starts the count afresh instead of hurrying the next ones.
        due += swingStepSeconds;
        const double now = pace.now();
        if (now < due)
            pace.wait(due - now);
        else
            due = now;
        DrawNeedle(p, s);
        pace.present();
    }
}

}  // namespace peilrad
