// A rounded polygon's outline must be closed wherever its edges meet its corner arcs, or the
// fill of "O" (and any fill a figure puts into a "V") runs out over the whole form. Pixel
// rounding differs with every corner count, rounding, scale and rotation, so a sweep of them is
// flooded from the centre and the fill must stay inside the outline.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figures/figure_canvas.h"

namespace peilrad {
namespace {

using testing::Canvas;

struct Look {
    double scale;
    std::optional<double> scaleY;
};

const int cornerCounts[] = {3, 4, 5, 6, 7, 8, 12};
const double roundings[] = {0.5, 1, 1.5, 2, 3, 5};
const Look looks[] = {{4, {}}, {5, {}}, {6, {}}, {8, {}}, {10, {}}, {13, {}}, {16, {}}, {8, 5.0}, {6, 11.0}};
const double rotations[] = {0, 10, 33, 7.5, 137, 271.3};

struct Leak {
    int count = 0;
    int cases = 0;
    std::string first;  // the first few, for the failure message

    void add(const std::string& figure, const Look& look, double rotation) {
        ++count;
        if (count > 8) return;
        std::ostringstream o;
        o << "  " << figure << " scale " << look.scale;
        if (look.scaleY) o << "/" << *look.scaleY;
        o << " rotation " << rotation << "\n";
        first += o.str();
    }
};

// Every pixel of colour `fill` lies within the bounds of the pixels of colour `outline`, grown
// by one, nothing touches the surface's edge, and the centre is filled.
bool staysInside(const Canvas& c, int outline, int fill) {
    const int w = c.surface.width(), h = c.surface.height();
    const std::vector<std::uint32_t>& px = c.surface.pixels();
    const std::uint32_t out = c.colour(outline).pixel(), in = c.colour(fill).pixel(),
                        bg = c.colour(0).pixel();
    testing::Bounds outer, filled;
    auto grow = [](testing::Bounds& b, int x, int y) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = px[static_cast<std::size_t>(y * w + x)];
            if (p == out) grow(outer, x, y);
            if (p == in) grow(filled, x, y);
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && p != bg) return false;
        }
    return c.at(100, 100) == c.colour(fill) && filled.left >= outer.left - 1 &&
           filled.right <= outer.right + 1 && filled.top >= outer.top - 1 &&
           filled.bottom <= outer.bottom + 1;
}

// Draws `figure` for every look and rotation; `flood` then fills what must be filled, and the
// fill of colour `fill` must stay inside colour `outline`.
template <typename Flood>
Leak sweep(int n, double t3, const char* pattern, int outline, int fill, Flood flood) {
    Leak leak;
    char figure[64];
    std::snprintf(figure, sizeof figure, pattern, n, t3);
    for (const Look& look : looks)
        for (double rotation : rotations) {
            Canvas c;
            c.drawOk(figure, 100, 100, 1, look.scale, rotation, FillEnabled::No, look.scaleY);
            flood(c);
            ++leak.cases;
            if (!staysInside(c, outline, fill)) leak.add(figure, look, rotation);
        }
    return leak;
}

void expectNoLeaks(const char* pattern, int outline, int fill, auto flood) {
    Leak all;
    for (int n : cornerCounts)
        for (double t3 : roundings) {
            Leak one = sweep(n, t3, pattern, outline, fill, flood);
            all.cases += one.cases;
            all.count += one.count;
            if (all.first.size() < 400) all.first += one.first;
        }
    EXPECT_EQ(all.count, 0) << "of " << all.cases << " polygons, first leaks:\n" << all.first;
}

TEST(RoundedPolygonClosure, OutlineHoldsAFloodFromItsCentre) {
    expectNoLeaks("V%d,10,0,%g,*,", 1, 2, [](Canvas& c) {
        c.surface.setFillMode(FillMode::Solid);
        c.surface.setFillColour(c.colour(2));
        c.surface.floodFill(100, 100, c.colour(1));
    });
}

TEST(RoundedPolygonClosure, ShadowedPolygonKeepsShadowAndFaceInside) {
    // Face 14 inside border and shadow 4; a leaking shadow would reach the surface's edge.
    expectNoLeaks("O%d,10,0,%g,4,14,*,", 4, 14, [](Canvas&) {});
}

}  // namespace
}  // namespace peilrad
