#pragma once
// The whole shapes of the figure language: chord arcs, the emblem, rounded regular polygons,
// discs and rings with a shadow, and the scatter of dots. The interpreter reads and checks
// their values (counts 1..12, colour numbers 0..16, integers in range); these functions only
// draw, through the primitives and the pen of the context.

#include "figures/figure_primitives.h"

namespace peilrad {

enum class ChordArcStart {
    AroundCentre,  // the current point is the centre and stays it
    FromPen,       // the arc starts at the current point and leaves the pen at its end
};

// An elliptic arc of 10-degree chords with pixel radii rx, ry from a1 to a2 degrees measured on
// the ellipse, the whole ellipse turned by the current heading. Uses slot 0.
void chordArc(const FigureContext& ctx, int rx, int ry, int a1, int a2, ChordArcStart start);

// The emblem of size s turned by `base` degrees, filled with the pen colour. Uses slot 10 and
// leaves the pen at a point inside it.
void filledEmblem(const FigureContext& ctx, double s, double base);
// The small outline emblem, turned by the figure's rotation. Uses slot 10.
void outlineEmblem(const FigureContext& ctx);

// One outline of the regular n-gon around the current point, corners t1 units out, turned by
// rotation + t2, grown by t3 with round corners whose arcs run `overlap` degrees past the edges.
// Slot 0 <- the centre; slots 3..2+n and 15..14+n <- the edge ends. 1 <= n <= 12.
void polygonPass(const FigureContext& ctx, int n, double t1, double t2, double t3, double overlap);
// "O": polygon filled with c2, bordered with c1, over a shadow of c1; the pen colour stays c1.
void shadowPolygon(const FigureContext& ctx, int n, double t1, double t2, double t3, int c1, int c2);
// "V": the polygon outline in the pen colour.
void polygonOutline(const FigureContext& ctx, int n, double t1, double t2, double t3);

// "Q": disc of radius r with face c2 and border and shadow c1. Uses slot 0.
void shadowDisc(const FigureContext& ctx, double r, int c1, int c2);
// "q": ring between radii r1 and r2 with face c2 and border and shadow c1. Uses slot 0.
void shadowRing(const FigureContext& ctx, double r1, double r2, int c1, int c2);

// "X": n dots in secColour at random distances ri..ro pixels (and random whole-degree angles)
// around the surface's current drawing position.
void scatterDots(const FigureContext& ctx, int ri, int ro, int n);

}  // namespace peilrad
