/*
 * Builds the backend from the environment. chosenBackend picks either the real window or the
 * scripted headless screen. makeBackend then wraps that backend in the bench probe when a log file
 * is named.
 */
#include "platform/headless/backend_factory.h"

#include <stdexcept>

#include "platform/headless/headless_backend.h"
#include "platform/probed_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/ttf_font_engine.h"

namespace peilrad {

namespace {

std::unique_ptr<Backend> chosenBackend(const Environment& env) {
    const std::string name = env.get("PEILRAD_BACKEND").value_or("sdl");
    if (name == "sdl") return makeSdlBackend(env);
    if (name != "headless")
        throw std::runtime_error("PEILRAD_BACKEND must be sdl or headless, not \"" + name + "\"");
    // An unset PEILRAD_SCREEN gives 1024x768. Without PEILRAD_SCRIPT the script is empty, so the
    // program meets its close request at its first wait.
    ScreenSize size = screenSizeFrom(env).value_or(ScreenSize{1024, 768});
    std::vector<ScriptCommand> script;
    if (auto file = env.get("PEILRAD_SCRIPT")) script = loadScript(*file);
    return std::make_unique<HeadlessBackend>(size.width, size.height, dpiFrom(env), makeTtfFontEngine(),
                                             std::move(script));
}

}  // namespace

std::unique_ptr<Backend> makeBackend(const Environment& env) {
    std::unique_ptr<Backend> backend = chosenBackend(env);
    if (auto log = env.get("PEILRAD_BENCH_LOG")) return probedBackend(std::move(backend), *log);
    return backend;
}

}  // namespace peilrad
