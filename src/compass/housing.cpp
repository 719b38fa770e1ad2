/*
 * Draws the compass housing figure and picks the compass rotation. DrawHousing normalises the
 * stored direction and writes one of the constant figure strings into figure slot 0. It then hands
 * that string to fngrafin at the scaled housing centre. setCompassConstants resets the needle and
 * dial state and takes a fresh rotation from PickRotation, which draws random numbers only when
 * rotation is allowed.
 */
#include "compass/housing.h"

#include <cmath>
#include <numbers>
#include <string>

#include "compass/compass_context.h"
#include "display/metrics.h"
#include "platform/numbers.h"

namespace peilrad {

std::int16_t normalDirection(int degrees) {
    // In C++, % keeps the sign of the dividend, so -90 gives -90 here and 270 after adding 360,
    // while 450 gives 90.
    const int d = degrees % 360;
    return static_cast<std::int16_t>(d < 0 ? d + 360 : d);
}

FigureResult DrawHousing(const CompassContext& p, Surface& surface) {
    CompassState& c = p.compass;
    c.housingDirection = normalDirection(c.housingDirection);

    std::string& figure = p.figures.figStr[0];
    if (p.task.figureOverDial) {
        // The rear piece is appended to the front one so that the interpreter draws both in a
        // single run.
        figure = housingFigureOverDialFront;
        figure += housingFigureOverDialRear;
    } else {
        figure = housingFigure;
    }

    const ScreenMetrics& m = p.metrics;
    const std::int16_t x0 = toInt16(scalePosX(m, p.task.housingCentreX));
    const std::int16_t y0 = toInt16(scalePosY(m, p.task.housingCentreY));
    // The interpreter draws a figure unit as a quarter of the scale.
    const double scale = scaleUniform(m, 4);
    const FigureContext ctx{p.figures, surface, p.colours, p.random};
    return fngrafin(ctx, 0, x0, y0, c.housingColour, scale, c.housingDirection,
                    p.task.figureFillFlag ? FillEnabled::Yes : FillEnabled::No);
}

std::int16_t PickRotation(const CompassContext& p) {
    if (p.task.noRotation) return 0;
    int r = 0;
    do {
        r = static_cast<int>(std::floor(p.random.next() * 360));
    } while (r % 45 == 0);
    return static_cast<std::int16_t>(r);
}

void setCompassConstants(const CompassContext& p) {
    CompassState& c = p.compass;
    c.compassRotation = PickRotation(p);
    const double pi = 4 * std::atan(1.0);
    c.needleSideAngle = pi / 2;
    c.dialRadius = 60;
    c.needleHalfLength = 50;
    c.needleHalfWidth = 6;
    // Cleared so that the next DrawNeedle does not paint over an outline saved in an earlier run.
    c.needleNotDrawn = true;
}

}  // namespace peilrad
