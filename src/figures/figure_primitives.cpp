#include "figures/figure_primitives.h"

#include <cmath>

#include "platform/numbers.h"

namespace peilrad {

std::optional<std::string_view> nextToken(FigureState& st) {
    if (st.figNo < 0 || st.figNo > 1 || st.tokPos < 1) return std::nullopt;
    std::string_view text = st.figStr[static_cast<std::size_t>(st.figNo)];
    auto start = static_cast<std::size_t>(st.tokPos - 1);
    if (start >= text.size()) return std::nullopt;
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) return std::nullopt;
    st.tokPos = static_cast<int>(comma) + 2;  // 1-based position after the comma
    return text.substr(start, comma - start);
}

void stepPoint(FigureState& st) {
    double dX = std::cos(st.heading * st.deg2rad) * st.segLen;
    double dY = std::sin(st.heading * st.deg2rad) * st.segLen;
    st.newX = st.curX + 0.25 * (dX * st.scaleX);
    st.newY = st.curY - 0.25 * (dY * st.scaleY);  // figure angles count with y up, the screen's y runs down
}

void drawSegment(const FigureContext& ctx, double x1, double y1, double x2, double y2) {
    Rgb c = colourOf(ctx.colours, ctx.state.penColour);
    ctx.surface.line(surfaceCoord(x1), surfaceCoord(y1), surfaceCoord(x2), surfaceCoord(y2), c);
    ctx.surface.setPixel(surfaceCoord(x2), surfaceCoord(y2), c);
}

void drawStep(const FigureContext& ctx) {
    FigureState& st = ctx.state;
    stepPoint(st);
    drawSegment(ctx, st.curX, st.curY, st.newX, st.newY);
    st.curX = st.newX;
    st.curY = st.newY;
}

void closeToSlot(const FigureContext& ctx, int k) {
    FigureState& st = ctx.state;
    auto i = static_cast<std::size_t>(k);
    drawSegment(ctx, st.curX, st.curY, st.ptX[i], st.ptY[i]);
    st.curX = st.ptX[i];
    st.curY = st.ptY[i];
}

void drawEllipse(const FigureContext& ctx, double cx, double cy, double radius, int colour, double aspect) {
    ctx.surface.circle(surfaceCoord(cx), surfaceCoord(cy), surfaceCoord(radius),
                       colourOf(ctx.colours, colour), aspect);
}

void drawArc(const FigureContext& ctx, double cx, double cy, double radius, int startDeg, int endDeg,
             double aspect) {
    // An arc whose two ends coincide is drawn as the whole outline, as the platform's own arc
    // did; a figure asks for a full circle with 0 and 360.
    // 360 goes over as 0, so that 0 to 360 meets itself exactly instead of an ulp short.
    const double d2r = ctx.state.deg2rad;
    ctx.surface.arc(surfaceCoord(cx), surfaceCoord(cy), surfaceCoord(radius),
                    colourOf(ctx.colours, ctx.state.penColour), (startDeg % 360) * d2r, (endDeg % 360) * d2r,
                    aspect);
}

void fillAt(const FigureContext& ctx, int border, int fill, FillEnabled enabled) {
    if (enabled == FillEnabled::No) return;
    if (fill == -1) fill = border;
    Surface& s = ctx.surface;
    s.setFillMode(FillMode::Solid);
    s.setFillColour(colourOf(ctx.colours, fill));
    s.floodFill(roundHalfEven(ctx.state.curX), roundHalfEven(ctx.state.curY), colourOf(ctx.colours, border));
    s.setFillMode(FillMode::Transparent);
}

int normAngle(double a) {
    if (!std::isfinite(a)) return 0;
    // fmod is exact, so this gives what repeated steps of 360 would give, without the loop.
    if (a < 0) {
        a = std::fmod(a, 360.0);
        if (a < 0) a += 360.0;
    } else if (a > 360) {
        a = std::fmod(a, 360.0);
        if (a == 0) a = 360.0;  // stepping down by 360 stops at 360, never at 0
    }
    return static_cast<int>(roundHalfEven(a));
}

}  // namespace peilrad
