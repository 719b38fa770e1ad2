// The instruction file "instru" laid out on a small headless surface: rules for separator lines,
// every other line converted from the DOS code page and printed below the one before. Lines far
// longer or more numerous than the surface must cost no more than what can be seen.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "display/metrics.h"
#include "input_file.h"
#include "instructions/instruction_screen.h"
#include "platform/codepage.h"
#include "platform/sdl/ttf_font_engine.h"
#include "platform/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peilrad;
    // Opening the font library for every input would be most of the time spent.
    static const std::unique_ptr<FontEngine> fonts = makeTtfFontEngine();
    const std::string name = fuzz::writeInputFile(data, size, "instru");
    const ScreenMetrics metrics = setupScreenMetrics(640, 480, 320, 240, 96, 96);
    Surface surface(320, 240, fonts.get());
    surface.setFont(FontSpec{"Arial", 12, false, 0});
    ShowInstructions(surface, metrics,
                     InstructionSource{name, [](std::string_view t) { return oemToUtf8(t); }});
    return 0;
}
