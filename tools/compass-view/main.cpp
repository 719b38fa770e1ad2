// compass-view: draws a whole compass (dial, housing figure, needle) on a headless form the way
// the exercises draw an item, and saves the screen as a PNG, so the picture can be looked at.
//
//   compass-view --out FILE [--rotation DEG|random] [--seed S] [--needle N] [--housing N]
//                [--over-dial] [--fill] [--size WxH] [--area WxH] [--dial X,Y] [--housing-at X,Y]
//                [--palette FILE] [--colour-line LIST]
//
// Needle and housing indices 0..7 stand for multiples of 45 degrees added to the rotation.
// "--rotation random" picks it as the program does, from the random source seeded with --seed.
// Colour numbers come from the palette (the demo suite's demo/data/stdvga64 unless --palette
// names another) through the colour line (default: the demo task files' first one).

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>

#include "../common/arguments.h"
#include "compass/dial_needle.h"
#include "compass/housing.h"
#include "display/palette.h"
#include "display/screen_frame.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/text_file.h"
#include "run/program.h"

namespace fs = std::filesystem;
using namespace peilrad;
using namespace peilrad::tools;

namespace {

constexpr std::string_view usage =
    "usage: compass-view --out FILE [--rotation DEG|random] [--seed S] [--needle N] [--housing N]\n"
    "                    [--over-dial] [--fill] [--size WxH] [--area WxH] [--dial X,Y] [--housing-at X,Y]\n"
    "                    [--palette FILE] [--colour-line LIST]\n";

// Default colour line, loaded into the palette's colours by loadColourLine once the palette file
// has been read.
constexpr std::string_view demoColourLine = "29,0,1,16,8,7,15,4,1,9,2,3,4,5,14,6";

// Defaults: rotation 0, seed 1, needle and housing index 0, and a 1024x768 screen; an area of -1
// by -1 is passed on to setupScreenMetrics when --area is absent.
struct Options {
    fs::path out;
    bool randomRotation = false;
    int rotation = 0;
    int seed = 1;
    int needle = 0;
    int housing = 0;
    bool overDial = false;
    bool fill = false;
    int width = 1024;
    int height = 768;
    double areaW = -1;
    double areaH = -1;
    // Left empty unless given; main then uses the positions the task file would give, and these
    // depend on --over-dial.
    std::optional<std::pair<int, int>> dial;
    std::optional<std::pair<int, int>> housingAt;
    fs::path palette;
    std::string colourLine{demoColourLine};
};

Options parseArguments(int argc, char** argv) {
    // The bool says whether an option takes the next argument as its value.
    static const std::map<std::string, bool, std::less<>> known = {
        {"--out", true},        {"--rotation", true},   {"--seed", true},       {"--needle", true},
        {"--housing", true},    {"--over-dial", false}, {"--fill", false},      {"--size", true},
        {"--area", true},       {"--dial", true},       {"--housing-at", true}, {"--palette", true},
        {"--colour-line", true}};
    std::map<std::string, std::string, std::less<>> given;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto k = known.find(arg);
        if (k == known.end()) throw UsageError("unknown argument \"" + arg + "\"");
        // A repeat is rejected before its value is consumed, so "--seed 1 --seed 2" fails at the
        // second --seed.
        if (given.count(arg)) throw UsageError(arg + " given twice");
        if (k->second) {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            given[arg] = argv[++i];
        } else {
            // Flags store an empty value; later code only checks whether they are present.
            given[arg] = "";
        }
    }
    if (!given.count("--out")) throw UsageError("--out is missing");
    Options o;
    o.out = given["--out"];
    if (given.count("--rotation")) {
        if (given["--rotation"] == "random")
            o.randomRotation = true;
        else
            o.rotation = parseInt("--rotation", given["--rotation"]);
        // For random the rotation stays 0, so this check passes; --rotation 360 or -5 fails here.
        if (o.rotation < 0 || o.rotation > 359) throw UsageError("--rotation must be 0..359 or random");
    }
    if (given.count("--seed")) o.seed = parseInt("--seed", given["--seed"]);
    if (given.count("--needle")) o.needle = parseInt("--needle", given["--needle"]);
    if (given.count("--housing")) o.housing = parseInt("--housing", given["--housing"]);
    // Checked once both are parsed, so an index left at its default of 0 always passes.
    if (o.needle < 0 || o.needle > 7 || o.housing < 0 || o.housing > 7)
        throw UsageError("--needle and --housing take an index 0..7");
    o.overDial = given.count("--over-dial") > 0;
    o.fill = given.count("--fill") > 0;
    if (given.count("--size")) {
        std::tie(o.width, o.height) = parsePair("--size", given["--size"], 'x');
        if (o.width < 320 || o.height < 240 || o.width > 8192 || o.height > 8192)
            throw UsageError("--size must be between 320x240 and 8192x8192");
    }
    if (given.count("--area")) {
        auto [w, h] = parsePair("--area", given["--area"], 'x');
        // parsePair accepts only whole numbers, so --area takes no fractions even though the
        // fields are double.
        o.areaW = w, o.areaH = h;
    }
    if (given.count("--dial")) o.dial = parsePair("--dial", given["--dial"], ',');
    if (given.count("--housing-at")) o.housingAt = parsePair("--housing-at", given["--housing-at"], ',');
    if (given.count("--palette")) o.palette = given["--palette"];
    if (given.count("--colour-line")) o.colourLine = given["--colour-line"];
    return o;
}

// Narrows an int to the 16-bit fields of the task and compass records, with no range check.
std::int16_t int16(int v) {
    return static_cast<std::int16_t>(v);
}

}  // namespace

int main(int argc, char** argv) {
    // o and p are declared before the try, so the drawing code after the catch blocks can use what
    // was parsed and loaded.
    Options o;
    Program p;
    try {
        o = parseArguments(argc, argv);
        // The colour line is loaded after the palette file into the same colour tables; the screen
        // metrics get the same 96 that the headless backend gets below.
        TextFileReader palette((o.palette.empty() ? defaultPalette() : o.palette).string());
        readPaletteFile(palette, p.colours);
        loadColourLine(o.colourLine, p.colours);
        p.metrics = setupScreenMetrics(o.areaW, o.areaH, o.width, o.height, 96, 96);
    } catch (const UsageError& e) {
        std::cerr << "compass-view: " << e.what() << '\n' << usage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "compass-view: " << e.what() << '\n';
        return 2;
    }

    // The positions the task file gives when it names none.
    p.task.figureOverDial = o.overDial;
    p.task.figureFillFlag = o.fill;
    // Without --dial the dial goes to (230,240) when the figure is over the dial, or (349,310)
    // otherwise; with --over-dial the housing takes the dial's centre and --housing-at is ignored,
    // otherwise it defaults to (129,230).
    auto dial = o.dial.value_or(o.overDial ? std::pair{230, 240} : std::pair{349, 310});
    auto housing = o.overDial ? dial : o.housingAt.value_or(std::pair{129, 230});
    p.task.dialCentreX = int16(dial.first), p.task.dialCentreY = int16(dial.second);
    p.task.housingCentreX = int16(housing.first), p.task.housingCentreY = int16(housing.second);
    // Reseeding and noRotation are set before setCompassConstants, and only a fixed rotation is
    // written after it, so with random the rotation that setCompassConstants leaves is kept.
    p.random.reseed(o.seed);
    p.task.noRotation = !o.randomRotation;
    setCompassConstants(compassContext(p));
    if (!o.randomRotation) p.compass.compassRotation = int16(o.rotation);

    HeadlessBackend backend(o.width, o.height, 96, nullptr);
    EventLoop loop(backend);
    Form form(loop, "FormLesePeilrad");
    form.setBackColour(colourOf(p.colours, 0));
    form.show();
    loop.doEvents();

    // An item's compass, in the order the exercises draw it.
    Surface& s = form.surface();
    // Drawn in this order: cleared form, area frame, dial, housing, then the needle.
    form.cls();
    DrawAreaFrame(s, p.metrics);
    DrawDial(compassContext(p), s);
    // Index times 45 plus the rotation, with no reduction mod 360: index 3 at rotation 100 gives
    // 235, index 7 at rotation 359 gives 674.
    p.compass.housingDirection = int16(o.housing * 45 + p.compass.compassRotation);
    p.compass.housingColour = 9;
    FigureResult figure = DrawHousing(compassContext(p), s);
    // Rotation converted to radians plus the index in quarter-turns; rotation 90 with needle 2
    // gives pi/2 + pi/2 = pi.
    p.compass.needleBaseAngle =
        p.compass.compassRotation * 2 * std::numbers::pi / 360 + o.needle * std::numbers::pi / 4;
    LoopPace pace(loop);
    SwingNeedle(compassContext(p), s, pace);

    try {
        // The whole composed screen is saved, not only the form's surface.
        loop.composeScreen().savePng(o.out);
    } catch (const std::exception& e) {
        std::cerr << "compass-view: " << e.what() << '\n';
        return 1;
    }
    // The needle tip is reduced mod 360 but the arrow is printed as stored: rotation 350 with
    // needle 1 prints a tip of 35.
    std::printf("rotation %d, needle tip at %d degrees, travel arrow at %d degrees\n",
                p.compass.compassRotation, (p.compass.compassRotation + 45 * o.needle) % 360,
                p.compass.housingDirection);
    // A housing figure error still leaves the PNG written, but the exit status becomes 1.
    if (!figure.ok()) std::cerr << "compass-view: " << figure.message << '\n';
    return figure.ok() ? 0 : 1;
}
