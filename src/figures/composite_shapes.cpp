#include "figures/composite_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/numbers.h"

namespace peilrad {

namespace {

void toSlot(FigureState& st, int k, double x, double y) {
    st.ptX[static_cast<std::size_t>(k)] = x;
    st.ptY[static_cast<std::size_t>(k)] = y;
}

void fromSlot(FigureState& st, int k) {
    st.curX = st.ptX[static_cast<std::size_t>(k)];
    st.curY = st.ptY[static_cast<std::size_t>(k)];
}

void penToNew(FigureState& st) {
    st.curX = st.newX;
    st.curY = st.newY;
}

// A point of a corner arc: its angle on the circle in degrees and where it is drawn.
struct ArcVertex {
    double deg;
    double x, y;
};

// The arc of a rounded corner: chords of the circle of radius rr pixels around (cx, cy),
// counter-clockwise from a1 to a2 whole degrees (equal angles: the whole circle), through the
// two edge ends. The edges start and end on exactly these vertices, so the outline is closed
// whatever the pixel rounding; a rasterised circle of the same radius misses them by a pixel
// at some sizes and rotations, and a fill then floods the whole form. With unequal scales the
// edge ends lie off the circle (its radius follows the horizontal scale only); the chords go
// out to them all the same.
void cornerArc(const FigureContext& ctx, double cx, double cy, double rr, int a1, int a2, ArcVertex inEnd,
               ArcVertex outEnd) {
    const double d2r = ctx.state.deg2rad;
    int span = ((a2 - a1) % 360 + 360) % 360;
    if (span == 0) span = 360;
    // Chords stay within a quarter pixel of the circle; 10 degrees at most, 1 at least.
    int stepDeg = 10;
    const double r = std::abs(rr);
    if (r > 0.125) stepDeg = std::clamp(static_cast<int>(2 * std::acos(1 - 0.25 / r) / d2r), 1, 10);
    // Vertices sorted by how far they lie past a1.
    std::vector<std::pair<double, ArcVertex>> v;
    auto onCircle = [&](int along) {
        const double deg = a1 + along;
        v.push_back({static_cast<double>(along),
                     {deg, cx + rr * std::cos(deg * d2r), cy - rr * std::sin(deg * d2r)}});
    };
    for (int along = 0; along < span; along += stepDeg)
        onCircle(along);
    onCircle(span);
    for (const ArcVertex& e : {inEnd, outEnd}) {
        const double along = std::fmod(std::fmod(e.deg - a1, 360.0) + 360.0, 360.0);
        if (along <= span) v.push_back({along, e});
    }
    std::stable_sort(v.begin(), v.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    for (std::size_t i = 1; i < v.size(); ++i)
        drawSegment(ctx, v[i - 1].second.x, v[i - 1].second.y, v[i].second.x, v[i].second.y);
}

}  // namespace

void chordArc(const FigureContext& ctx, int rx, int ry, int a1, int a2, ChordArcStart start) {
    FigureState& st = ctx.state;
    if (a2 < a1) a2 += 360;
    const double d2r = st.deg2rad;
    const double c = std::cos(st.heading * d2r);
    const double s = std::sin(st.heading * d2r);
    // Points on the ellipse relative to its centre, screen orientation (y down).
    double x0 = rx * std::cos(a1 * d2r);
    double y0 = -ry * std::sin(a1 * d2r);
    if (start == ChordArcStart::AroundCentre) {
        toSlot(st, 0, st.curX, st.curY);
        st.curX += x0 * c + y0 * s;
        st.curY += y0 * c - x0 * s;
    }
    for (int k = a1 + 10; k <= a2; k += 10) {
        double x1 = rx * std::cos(k * d2r);
        double y1 = -ry * std::sin(k * d2r);
        double dx = x1 - x0;
        double dy = y1 - y0;
        st.newX = st.curX + (dx * c + dy * s);
        st.newY = st.curY + (dy * c - dx * s);
        drawSegment(ctx, st.curX, st.curY, st.newX, st.newY);
        x0 = x1;
        y0 = y1;
        penToNew(st);
    }
    if (start == ChordArcStart::AroundCentre) fromSlot(st, 0);
}

void filledEmblem(const FigureContext& ctx, double s, double base) {
    struct Stroke {
        double extra;  // added to the size
        double turn;   // added to the base angle
    };
    static constexpr std::array<Stroke, 9> strokes{
        {{0, 0}, {0, 70}, {0, 290}, {0, 0}, {0, 212}, {0, 309}, {1, 156}, {1, 204}, {0, 61}}};
    FigureState& st = ctx.state;
    toSlot(st, 10, st.curX, st.curY);
    for (const Stroke& k : strokes) {
        st.heading = base + k.turn;
        st.segLen = s + k.extra;
        drawStep(ctx);
    }
    closeToSlot(ctx, 10);
    st.heading = base;
    st.segLen = s + 1;
    stepPoint(st);
    penToNew(st);
    fillAt(ctx, st.penColour, -1, FillEnabled::Yes);
}

void outlineEmblem(const FigureContext& ctx) {
    FigureState& st = ctx.state;
    st.heading = st.rotation;
    st.segLen = 4;
    drawStep(ctx);
    st.heading = st.rotation + 180;
    st.segLen = 2;
    stepPoint(st);
    penToNew(st);  // back to the middle of the first stroke
    toSlot(st, 10, st.curX, st.curY);
    st.heading = st.rotation + 90;
    st.segLen = 2;
    drawStep(ctx);
    st.heading = st.rotation + 255;
    st.segLen = 4.6;
    drawStep(ctx);
    closeToSlot(ctx, 10);
    st.heading = st.rotation + 300;
    st.segLen = 2.5;
    drawStep(ctx);
    closeToSlot(ctx, 10);
}

void polygonPass(const FigureContext& ctx, int n, double t1, double t2, double t3, double overlap) {
    FigureState& st = ctx.state;
    const bool rounded = t3 != 0;
    // The angles are kept in single precision, as the figures were designed with.
    const float step = 180.0f / static_cast<float>(n);
    float phi = n % 2 != 0 ? 90.0f : 90.0f + step;
    toSlot(st, 0, st.curX, st.curY);
    const double rr = 0.25 * st.scale * t3;
    for (int i = 1; i <= n; ++i) {
        const double h = st.rotation + t2 + phi;
        st.heading = h;
        fromSlot(st, 0);
        st.segLen = t1;
        stepPoint(st);
        toSlot(st, i + 14, st.newX, st.newY);  // the corner
        if (rounded) {
            penToNew(st);
            const double cornerX = st.curX, cornerY = st.curY;
            // The two edge ends: the corner pushed out by t3 across each neighbouring edge.
            st.segLen = t3;
            st.heading = h + step;
            stepPoint(st);
            toSlot(st, i + 2, st.newX, st.newY);
            const ArcVertex outEnd{h + step, st.newX, st.newY};
            st.heading = h - step;
            fromSlot(st, i + 14);
            stepPoint(st);
            toSlot(st, i + 14, st.newX, st.newY);
            const ArcVertex inEnd{h - step, st.newX, st.newY};
            cornerArc(ctx, cornerX, cornerY, rr, normAngle(h - step - overlap), normAngle(h + step + overlap),
                      inEnd, outEnd);
        } else {
            toSlot(st, i + 2, st.newX, st.newY);
        }
        phi += 360.0f / static_cast<float>(n);
    }
    for (int i = 1; i <= n; ++i) {
        auto from = static_cast<std::size_t>(i + 2);
        auto to = static_cast<std::size_t>(i == n ? 15 : i + 15);
        drawSegment(ctx, st.ptX[from], st.ptY[from], st.ptX[to], st.ptY[to]);
    }
}

void shadowPolygon(const FigureContext& ctx, int n, double t1, double t2, double t3, int c1, int c2) {
    FigureState& st = ctx.state;
    const double originX = st.curX;
    const double originY = st.curY;
    st.heading = 315;  // the shadow falls to the lower right whatever the rotation
    st.segLen = 3;
    stepPoint(st);
    penToNew(st);
    // One pass in `colour` around the current point, back to its centre, optionally filled.
    auto pass = [&](int colour, bool filled) {
        st.penColour = colour;
        polygonPass(ctx, n, t1, t2, t3, 20);
        fromSlot(st, 0);
        if (filled) fillAt(ctx, colour, colour, FillEnabled::Yes);
    };
    st.secColour = c1;
    pass(c1, true);  // the shadow
    st.curX = originX;
    st.curY = originY;
    pass(c2, true);   // the face
    pass(c1, false);  // its border
}

void polygonOutline(const FigureContext& ctx, int n, double t1, double t2, double t3) {
    polygonPass(ctx, n, t1, t2, t3, 5);
    fromSlot(ctx.state, 0);
}

void shadowDisc(const FigureContext& ctx, double r, int c1, int c2) {
    FigureState& st = ctx.state;
    Surface& surface = ctx.surface;
    const double r1 = 0.25 * st.scale * r;
    st.secColour = c1;
    toSlot(st, 0, st.curX, st.curY);
    st.heading = 315;
    st.segLen = 3;
    stepPoint(st);  // the shadow centre; the pen stays on the disc's centre

    surface.setFillMode(FillMode::Solid);
    surface.setFillColour(colourOf(ctx.colours, c1));
    drawEllipse(ctx, st.newX, st.newY, r1, c1);
    fromSlot(st, 0);
    surface.setFillColour(colourOf(ctx.colours, c2));
    drawEllipse(ctx, st.curX, st.curY, r1, c2);
    surface.setFillMode(FillMode::Transparent);

    drawEllipse(ctx, st.curX, st.curY, r1, c1);
    fromSlot(st, 0);
}

void shadowRing(const FigureContext& ctx, double r1, double r2, int c1, int c2) {
    FigureState& st = ctx.state;
    const double rad1 = 0.25 * st.scale * r1;
    const double rad2 = 0.25 * st.scale * r2;
    st.secColour = c1;
    toSlot(st, 0, st.curX, st.curY);
    st.heading = 315;
    st.segLen = 3;
    stepPoint(st);
    drawEllipse(ctx, st.newX, st.newY, rad1, c1);
    drawEllipse(ctx, st.newX, st.newY, rad2, c1);
    // Both seeds lie r1 - 2 units from the disc's centre towards the lower right.
    st.segLen = r1 - 2;
    stepPoint(st);
    penToNew(st);
    fillAt(ctx, c1, c1, FillEnabled::Yes);

    fromSlot(st, 0);
    drawEllipse(ctx, st.curX, st.curY, rad1, c2);
    drawEllipse(ctx, st.curX, st.curY, rad2, c2);
    stepPoint(st);
    penToNew(st);
    fillAt(ctx, c2, c2, FillEnabled::Yes);

    fromSlot(st, 0);
    drawEllipse(ctx, st.curX, st.curY, rad1, c1);
    fromSlot(st, 0);
}

void scatterDots(const FigureContext& ctx, int ri, int ro, int n) {
    if (n < 1) return;  // secColour may hold a repeat count; it is only read for a dot
    FigureState& st = ctx.state;
    // The centre is where the surface last drew, not the pen: a move does not shift it.
    const double cx = roundHalfEven(ctx.surface.currentX());
    const double cy = roundHalfEven(ctx.surface.currentY());
    const Rgb colour = colourOf(ctx.colours, st.secColour);
    for (int i = 0; i < n; ++i) {
        const double a = roundHalfEven(ctx.random.next() * 360);
        const float u2 = static_cast<float>(ctx.random.next());
        const float dist = static_cast<float>(ro - ri) * u2 + static_cast<float>(ri);
        const double d = roundHalfEven(dist);
        ctx.surface.setPixel(surfaceCoord(cx + d * std::cos(a * st.deg2rad)),
                             surfaceCoord(cy + d * std::sin(a * st.deg2rad)), colour);
    }
}

}  // namespace peilrad
