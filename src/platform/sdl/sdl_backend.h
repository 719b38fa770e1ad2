#pragma once
// The real window: a borderless full-screen window on the desktop, or a window of the size in
// PEILRAD_SCREEN. Input is taken from SDL the moment SDL reads it from the window system (an
// event watch), so every event carries the clock reading of its arrival even when the program
// is busy and handles it much later. Between events the backend sleeps in SDL's wait for the
// window system; it never polls in a loop.

#include <memory>

#include "platform/backend.h"
#include "platform/environment.h"

namespace peilrad {

// Throws std::runtime_error when there is no display or the window cannot be made.
std::unique_ptr<Backend> makeSdlBackend(const Environment& env);

}  // namespace peilrad
