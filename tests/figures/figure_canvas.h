#pragma once
// A small drawing setup for figure tests: a surface on colour number 0, a colour table whose
// numbers all have different colours, a fresh interpreter state and a seeded random source.

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "display/colours.h"
#include "figures/fngrafin.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "support/colour_tables.h"
#include "support/pixel_compare.h"

namespace peilrad::testing {

struct Canvas {
    explicit Canvas(int w = 200, int h = 200) : surface(w, h) { surface.clear(colour(0)); }

    Rgb colour(int n) const { return colourOf(colours, n); }
    FigureContext context() { return {state, surface, colours, random}; }

    FigureResult draw(const std::string& figure, int x0 = 100, int y0 = 100, int penColour = 1,
                      double scale = 4, double rotation = 0, FillEnabled fill = FillEnabled::No,
                      std::optional<double> scaleY = std::nullopt) {
        state.figStr[0] = figure;
        return fngrafin(context(), 0, x0, y0, penColour, scale, rotation, fill, scaleY);
    }

    // Draws and insists that the figure was accepted.
    void drawOk(const std::string& figure, int x0 = 100, int y0 = 100, int penColour = 1, double scale = 4,
                double rotation = 0, FillEnabled fill = FillEnabled::No,
                std::optional<double> scaleY = std::nullopt) {
        FigureResult r = draw(figure, x0, y0, penColour, scale, rotation, fill, scaleY);
        ASSERT_TRUE(r.ok()) << r.message;
    }

    PixelSet pixels(int colourNo) const { return pixelsOf(surface, colour(colourNo)); }
    Rgb at(int x, int y) const { return surface.pixel(x, y); }

    ColourTables colours = distinctColours();
    Surface surface;
    FigureState state;
    RandomSource random{7.0};
};

// A reference segment drawn the way a figure draws one: the line and its end pixel.
inline void segment(Surface& s, double x1, double y1, double x2, double y2, Rgb c) {
    s.line(x1, y1, x2, y2, c);
    s.setPixel(x2, y2, c);
}

}  // namespace peilrad::testing
