#include "platform/headless/backend_factory.h"

#include <stdexcept>

#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/ttf_font_engine.h"

namespace peilrad {

std::unique_ptr<Backend> makeBackend(const Environment& env) {
    const std::string name = env.get("PEILRAD_BACKEND").value_or("sdl");
    if (name == "sdl") return makeSdlBackend(env);
    if (name != "headless")
        throw std::runtime_error("PEILRAD_BACKEND must be sdl or headless, not \"" + name + "\"");
    ScreenSize size = screenSizeFrom(env).value_or(ScreenSize{1024, 768});
    std::vector<ScriptCommand> script;
    if (auto file = env.get("PEILRAD_SCRIPT")) script = loadScript(*file);
    return std::make_unique<HeadlessBackend>(size.width, size.height, dpiFrom(env), makeTtfFontEngine(),
                                             std::move(script));
}

}  // namespace peilrad
