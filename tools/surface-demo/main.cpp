// Renders a demonstration picture of the drawing surface to a PNG file.

#include <cstdio>
#include <numbers>

#include "platform/sdl/ttf_font_engine.h"
#include "platform/surface.h"

using namespace peilrad;

int main(int argc, char** argv) {
    // The one argument is the output path; a usage error exits with 2, and any exception from
    // drawing or saving exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: surface-demo OUT.png\n");
        return 2;
    }
    try {
        auto fonts = makeTtfFontEngine();
        // The surface holds a raw pointer from fonts, which is declared first and so is destroyed
        // after the surface.
        Surface s(640, 480, fonts.get());
        s.clear({255, 255, 255});
        s.setFillMode(FillMode::Solid);
        s.setFillColour({200, 220, 255});
        s.circle(200, 250, 120, {0, 0, 128});
        s.setFillMode(FillMode::Transparent);
        // The arc runs from 0 to pi/2 radians, a quarter turn, at radius 135, just outside the
        // circle of radius 120.
        s.arc(200, 250, 135, {200, 0, 0}, 0, std::numbers::pi / 2);
        s.circle(470, 250, 80, {0, 120, 0}, 0.5);
        s.circle(470, 250, 80, {0, 120, 0}, 2.0);
        s.line(80, 250, 320, 250, {0, 0, 0});
        s.line(200, 130, 200, 370, {0, 0, 0});
        s.box(400, 380, 600, 440, {0, 0, 0});
        s.setFillColour({255, 230, 150});
        // The seed point (500, 410) lies inside the box (400..600 by 380..440), and black matches
        // the box's outline colour.
        s.floodFill(500, 410, {0, 0, 0});
        s.setFont({"Arial", 20, true, 0});
        s.setForeColour({0, 0, 0});
        s.moveTo(20, 20);
        s.print("Peilrad: Kompass ablesen und einstellen");
        s.setFont({"Arial", 12, false, 0});
        s.print("Nord, Nordost, Ost, Südost, Süd, Südwest, West, Nordwest");
        s.savePng(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "surface-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
