// Figure strings through the interpreter onto a small headless surface. The first byte chooses
// how the figure is drawn (fills allowed, rotation, scale); the rest is the figure. A faulty
// figure must end at its fault with a report, never read or draw outside what it owns.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "display/colours.h"
#include "figures/fngrafin.h"
#include "platform/random.h"
#include "platform/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peilrad;
    if (size == 0) return 0;
    const unsigned how = data[0];
    ColourTables colours;
    for (std::size_t n = 1; n < 16; ++n)
        colours.colourTable[n] = {static_cast<std::uint8_t>(16 * n), 128,
                                  static_cast<std::uint8_t>(255 - 16 * n)};
    Surface surface(160, 120);
    surface.clear(colourOf(colours, 0));
    FigureState state;
    state.figStr[0].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    RandomSource random(0.5);
    const FigureContext ctx{state, surface, colours, random};
    const FillEnabled fill = (how & 1) != 0 ? FillEnabled::Yes : FillEnabled::No;
    const double rotation = static_cast<double>((how >> 1) & 7) * 47.0;  // off the 45-degree steps too
    const double scale = (how & 0x10) != 0 ? 4.0 : 1.5;
    const std::optional<double> scaleY = (how & 0x20) != 0 ? std::optional<double>(2.5) : std::nullopt;
    (void)fngrafin(ctx, 0, 80, 60, 1 + static_cast<int>(how >> 6), scale, rotation, fill, scaleY);
    return 0;
}
