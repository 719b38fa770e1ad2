#pragma once
// A program with a compass on a plain surface: colour numbers that all differ, the default
// compass positions and a surface cleared to colour number 0.

#include <algorithm>
#include <vector>

#include "compass/dial_needle.h"
#include "compass/swing_pace.h"
#include "display/colours.h"
#include "display/metrics.h"
#include "run/program.h"
#include "support/colour_tables.h"
#include "support/pixel_compare.h"

namespace peilrad::testing {

struct CompassRig {
    explicit CompassRig(int w = 640, int h = 480, double areaW = -1, double areaH = -1) : surface(w, h) {
        p.metrics = setupScreenMetrics(areaW, areaH, w, h, 96, 96);
        p.colours = distinctColours();
        p.task.dialCentreX = 349;
        p.task.dialCentreY = 310;
        p.task.housingCentreX = 129;
        p.task.housingCentreY = 230;
        surface.clear(colour(0));
    }

    void figureOverDial() {
        p.task.figureOverDial = true;
        p.task.dialCentreX = p.task.housingCentreX = 230;
        p.task.dialCentreY = p.task.housingCentreY = 240;
    }

    Rgb colour(int n) const { return colourOf(p.colours, n); }
    PixelSet pixels(int n) const { return pixelsOf(surface, colour(n)); }

    Program p;
    Surface surface;
};

// A virtual clock that records every wait and every presented frame.
struct RecordingPace final : SwingPace {
    explicit RecordingPace(const Program& p, const Surface& s, double cost = 0)
        : program(p), surface(s), presentCost(cost) {}
    double now() override { return t; }
    void wait(double seconds) override {
        waits.push_back(seconds);
        t += seconds;
    }
    void present() override {
        t += presentCost;
        if (keepFrames) frames.push_back(surface);
        frameTimes.push_back(t);
        angles.push_back(program.compass.needleDrawnAngle);
    }

    const Program& program;
    const Surface& surface;
    double presentCost;
    bool keepFrames = true;
    double t = 100.0;
    std::vector<double> waits;
    std::vector<Surface> frames;
    std::vector<double> frameTimes;
    std::vector<double> angles;  // needleDrawnAngle at each present
};

}  // namespace peilrad::testing
