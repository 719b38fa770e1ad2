// The housing figure of the compass, filled, at the scale of a 3840x2160 screen: the figure the
// exercises draw and erase for every item. Each iteration draws it once; iterations alternate
// between the housing colour and the background colour, as an item's draw and erase do, so
// every draw does its full outline and fill.

#include <string>

#include <benchmark/benchmark.h>

#include "display/colours.h"
#include "figures/fngrafin.h"
#include "platform/random.h"
#include "platform/surface.h"

namespace peilrad {
namespace {

const std::string wholeArrow = "m1,b5,90,m2,110,0,13,90,d19,315,d19,225,13,90,230,180,12,90,z2,b6,270,f-1,*,";
const std::string splitArrow =
    std::string("m1,b65,0,m2,6,90,45,0,13,90,d19,315,d19,225,13,90,45,180,z2,b50,0,f-1,") +
    "g1,b65,180,m2,6,90,55,180,12,270,55,0,z2,b20,180,f-1,*,";

// min(3840 / 640, 2160 / 480) * 4: one figure unit is one design unit on that screen.
constexpr double screenScale = 18;

void drawHousing(benchmark::State& state, const std::string& figure) {
    ColourTables colours;
    colours.colourTable[9] = {85, 85, 255};
    Surface surface(3840, 2160);
    surface.clear(colourOf(colours, 0));
    FigureState figures;
    RandomSource random;
    figures.figStr[0] = figure;
    FigureContext ctx{figures, surface, colours, random};
    long drawn = 0;
    bool failed = false;
    for (auto _ : state) {
        // A pair of iterations draws and erases one direction; the direction steps by 45 degrees
        // plus an odd rotation, as the exercise's directions do.
        const long pair = drawn / 2;
        const double rotation = static_cast<double>((pair % 8) * 45 + 17);
        const int colour = drawn % 2 == 0 ? 9 : 0;
        FigureResult r = fngrafin(ctx, 0, 1920, 1080, colour, screenScale, rotation, FillEnabled::Yes);
        failed = failed || !r.ok();
        ++drawn;
    }
    if (failed) state.SkipWithError("the housing figure was refused");
    state.SetItemsProcessed(drawn);  // one iteration is one figure: the time column is the time per figure
}

void BM_HousingWholeArrow(benchmark::State& state) {
    drawHousing(state, wholeArrow);
}
void BM_HousingSplitArrow(benchmark::State& state) {
    drawHousing(state, splitArrow);
}

BENCHMARK(BM_HousingWholeArrow)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HousingSplitArrow)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace peilrad

BENCHMARK_MAIN();
