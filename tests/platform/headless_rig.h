#pragma once
// A small headless screen with real fonts and a script, for the form and event-loop tests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/sdl/ttf_font_engine.h"

namespace peilrad::testing {

struct HeadlessRig {
    explicit HeadlessRig(std::string_view script = "", int width = 160, int height = 120)
        : backend(width, height, 96, makeTtfFontEngine(), parseScript(script)), loop(backend) {}

    HeadlessBackend backend;
    EventLoop loop;
};

// Events in the order they were handled, each a short text.
using Log = std::vector<std::string>;

}  // namespace peilrad::testing
