#include "instructions/wordmark.h"

#include <array>
#include <vector>

#include "platform/numbers.h"

namespace peilrad {

namespace {

struct Point {
    double x, y;
};
using Polyline = std::vector<Point>;  // closed: the last point equals the first

// Q: the bowl, open at its lower right corner, and a tail that runs from inside the counter
// through the opening to the cell's corner. The tail is a band between the diagonals
// x - y = upper and x - y = lower, d + 1 apart like the corners of D, cut off by the cell's
// right and bottom edges. The bowl's right side and bottom stop one pixel of background short
// of the tail's lines, so the tail stands clear of the bowl instead of lying inside it.
std::vector<Polyline> qOutlines(double k, double c, double d, double b) {
    const double upper = k - c + 2, lower = upper - (d + 1);
    const double rightEnd = k - d - 3 - upper;   // last row of the right side
    const double bottomEnd = c - d - 3 + lower;  // last column of the bottom
    const double tailTop = c - b - 1;
    return {{{k, rightEnd},
             {k, 0},
             {0, 0},
             {0, c},
             {bottomEnd, c},
             {bottomEnd, c - d},
             {d, c - d},
             {d, d},
             {k - d, d},
             {k - d, rightEnd},
             {k, rightEnd}},
            {{tailTop + upper, tailTop},
             {k, k - upper},
             {k, c},
             {c + lower, c},
             {tailTop + 1 + lower, tailTop + 1},
             {tailTop + upper, tailTop}}};
}

// The outlines of one letter relative to its cell. Every stroke is a band d pixels wide between
// an outer contour on the cell's edges and an inner one d pixels inside it.
std::vector<Polyline> letterOutlines(char letter, double k, double c, double d, double b) {
    const double mx = k / 2, my = c / 2;
    switch (letter) {
        case 'Q':
            return qOutlines(k, c, d, b);
        case 'U':
            return {{{0, 0}, {0, c}, {k, c}, {k, 0}, {k - d, 0}, {k - d, c - d}, {d, c - d}, {d, 0}, {0, 0}}};
        case 'I':
            return {{{0, 0},
                     {k, 0},
                     {k, d},
                     {mx + 1, d},
                     {mx + 1, c - d},
                     {k, c - d},
                     {k, c},
                     {0, c},
                     {0, c - d},
                     {mx - 1, c - d},
                     {mx - 1, d},
                     {0, d},
                     {0, 0}}};
        case 'N':
            return {{{0, c},
                     {0, 0},
                     {d, 0},
                     {k - d, c - b},
                     {k - d, 0},
                     {k, 0},
                     {k, c},
                     {k - d, c},
                     {d, b},
                     {d, c},
                     {0, c}}};
        case 'D':
            return {{{0, 0}, {k - b, 0}, {k, b}, {k, c - b}, {k - b, c}, {0, c}, {0, 0}},
                    {{d, d},
                     {k - b - 1, d},
                     {k - d, b + 1},
                     {k - d, c - b - 1},
                     {k - b - 1, c - d},
                     {d, c - d},
                     {d, d}}};
        case 'E':
            return {{{0, 0},
                     {k, 0},
                     {k, b},
                     {k - d, b},
                     {k - d, d},
                     {d, d},
                     {d, my - d / 2},
                     {k - b, my - d / 2},
                     {k - b, my + d / 2},
                     {d, my + d / 2},
                     {d, c - d},
                     {k - d, c - d},
                     {k - d, c - b},
                     {k, c - b},
                     {k, c},
                     {0, c},
                     {0, 0}}};
        case 'L': {
            // The leg reaches 2.5 * d - 1 pixels beyond the cell.
            double leg = k + 2.5 * d - 1;
            return {{{0, 0},
                     {d, 0},
                     {d, c - d},
                     {leg - d, c - d},
                     {leg - d, c - b},
                     {leg, c - b},
                     {leg, c},
                     {0, c},
                     {0, 0}}};
        }
        default:
            return {};
    }
}

}  // namespace

WordmarkMetrics wordmarkMetrics(double areaHeight) {
    if (areaHeight <= 480) return {10, 16, 2, 2, 5};
    if (areaHeight <= 600) return {12, 20, 2, 2.6, 6};
    if (areaHeight <= 800) return {14, 24, 2, 3, 6};
    return {16, 28, 2, 3, 7};
}

double wordmarkWidth(const WordmarkMetrics& m) {
    return 7 * m.k + 6 * m.a + 2.5 * m.d - 1;
}

void DrawWordmark(Surface& surface, const ScreenMetrics& metrics) {
    WordmarkMetrics m = wordmarkMetrics(metrics.areaHeight);
    // Measured from the surface's left and top edges, without the centring offset of scalePosX.
    double x0 = roundHalfEven(scaleLenX(metrics, 640) - wordmarkWidth(m) - scaleLenX(metrics, 34));
    double y0 = roundHalfEven(scaleLenY(metrics, 6));
    WordmarkLetters(surface, toInt16(x0), toInt16(y0), m.k, m.c, m.d, m.a, m.b, Rgb{170, 170, 170});
}

void WordmarkLetters(Surface& surface, std::int16_t x0, std::int16_t y0, double k, double c, double d,
                     double a, double b, Rgb colour) {
    double x = x0;
    for (char letter : std::string_view("QUINDEL")) {
        for (const Polyline& line : letterOutlines(letter, k, c, d, b)) {
            surface.setPixel(x + line.front().x, y0 + line.front().y, colour);
            for (std::size_t i = 1; i < line.size(); ++i)
                surface.lineTo(x + line[i].x, y0 + line[i].y, colour);
            surface.setPixel(x + line.back().x, y0 + line.back().y, colour);
        }
        x = roundHalfEven(x + k + a);
    }
}

}  // namespace peilrad
