// figure-render: draws one figure string on a blank surface and saves it as a PNG, for people
// who write or check figures.
//
//   figure-render --figure TEXT --at X,Y --scale S --rotation DEG --colour N --out FILE
//                 [--fill] [--scale-y S] [--size WxH] [--palette FILE]
//
// The background is colour number 0. Colour number n is entry n of the palette file (the demo
// suite's demo/data/stdvga64 unless --palette names another), 16 is black.

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>

#include "../common/arguments.h"
#include "display/colours.h"
#include "display/palette.h"
#include "figures/fngrafin.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;
using namespace peilrad;
using namespace peilrad::tools;

namespace {

constexpr std::string_view usage =
    "usage: figure-render --figure TEXT --at X,Y --scale S --rotation DEG --colour N --out FILE\n"
    "                     [--fill] [--scale-y S] [--size WxH] [--palette FILE]\n";

struct Options {
    std::string figure;
    int x0 = 0;
    int y0 = 0;
    double scale = 0;
    double rotation = 0;
    int colour = 0;
    fs::path out;
    bool fill = false;
    std::optional<double> scaleY;
    int width = 640;
    int height = 480;
    fs::path palette;
};

Options parseArguments(int argc, char** argv) {
    std::map<std::string, std::string> given;
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--fill") {
            o.fill = true;
            continue;
        }
        static const char* const valued[] = {"--figure", "--at",      "--scale", "--rotation", "--colour",
                                             "--out",    "--scale-y", "--size",  "--palette"};
        bool known = false;
        for (const char* v : valued)
            known = known || arg == v;
        if (!known) throw UsageError("unknown argument \"" + arg + "\"");
        if (i + 1 >= argc) throw UsageError(arg + " needs a value");
        if (given.count(arg)) throw UsageError(arg + " given twice");
        given[arg] = argv[++i];
    }
    for (const char* required : {"--figure", "--at", "--scale", "--rotation", "--colour", "--out"})
        if (!given.count(required)) throw UsageError(std::string(required) + " is missing");

    o.figure = given["--figure"];
    std::tie(o.x0, o.y0) = parsePair("--at", given["--at"], ',');
    o.scale = parseReal("--scale", given["--scale"]);
    o.rotation = parseReal("--rotation", given["--rotation"]);
    o.colour = parseInt("--colour", given["--colour"]);
    if (o.colour < 0 || o.colour > 16) throw UsageError("--colour must be a colour number 0..16");
    o.out = given["--out"];
    if (given.count("--scale-y")) o.scaleY = parseReal("--scale-y", given["--scale-y"]);
    if (given.count("--size")) {
        std::tie(o.width, o.height) = parsePair("--size", given["--size"], 'x');
        if (o.width < 1 || o.height < 1 || o.width > 16384 || o.height > 16384)
            throw UsageError("--size must be between 1x1 and 16384x16384");
    }
    if (given.count("--palette")) o.palette = given["--palette"];
    return o;
}

// The palette file, and colour number n as palette entry n (16 stays black).
ColourTables readPalette(const fs::path& file) {
    ColourTables t;
    TextFileReader reader(file.string());
    readPaletteFile(reader, t);
    for (std::size_t n = 0; n < 16; ++n)
        t.colourTable[n] = t.palette64[n];
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    ColourTables colours;
    try {
        o = parseArguments(argc, argv);
        colours = readPalette(o.palette.empty() ? defaultPalette() : o.palette);
    } catch (const UsageError& e) {
        std::cerr << "figure-render: " << e.what() << '\n' << usage;
        return 2;
    } catch (const std::exception& e) {  // an unreadable or broken palette file
        std::cerr << "figure-render: palette " << (o.palette.empty() ? "" : o.palette.string() + ": ")
                  << e.what() << '\n';
        return 2;
    }

    Surface surface(o.width, o.height);
    surface.clear(colourOf(colours, 0));
    FigureState state;
    state.figStr[0] = o.figure;
    RandomSource random;
    FigureContext ctx{state, surface, colours, random};
    FigureResult result = fngrafin(ctx, 0, o.x0, o.y0, o.colour, o.scale, o.rotation,
                                   o.fill ? FillEnabled::Yes : FillEnabled::No, o.scaleY);
    try {
        surface.savePng(o.out);
    } catch (const std::exception& e) {
        std::cerr << "figure-render: " << e.what() << '\n';
        return 1;
    }
    // The picture is saved either way: it shows how far a faulty figure got.
    return result.ok() ? 0 : 1;
}
