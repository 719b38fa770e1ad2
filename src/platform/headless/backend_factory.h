#pragma once
// Chooses the backend from PEILRAD_BACKEND: "sdl" (the default) a real window, "headless" the
// virtual screen of PEILRAD_SCREEN (default 1024x768) driven by the script in PEILRAD_SCRIPT;
// with PEILRAD_BENCH_LOG set, either is wrapped by the bench probe (platform/probed_backend.h).
// It lives here because this is the library that sees both backends.
//
// Use:
//     Environment env = Environment::fromProcess();
//     std::unique_ptr<Backend> backend = makeBackend(env);   // throws std::runtime_error
//     EventLoop loop(*backend);
//     loop.onCloseRequest = [&] { /* cancel record */ loop.endProgram(0); };
//     ... make the forms with `loop` ...
//     int status = loop.run(startForm);

#include <memory>

#include "platform/backend.h"
#include "platform/environment.h"

namespace peilrad {

// Throws std::runtime_error for an unknown backend name, a malformed PEILRAD_SCREEN or
// PEILRAD_DPI, an unreadable or malformed script, or a real window that cannot be opened.
std::unique_ptr<Backend> makeBackend(const Environment& env);

}  // namespace peilrad
