#pragma once
// What a backend gives the event loop: the screen, the clock, input, presenting a composed
// screen, and sound. Two exist: a real window (sdl) and a scripted virtual screen (headless);
// `makeBackend` (platform/headless/backend_factory.h) picks one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/font_engine.h"
#include "platform/sound.h"
#include "platform/surface.h"

namespace peilrad {

// Finds the screen rectangle of a visible control of the active form by name.
using ControlFinder = std::function<std::optional<PixelRect>(std::string_view name)>;
// The screen composed last (the event loop presents each as soon as it is composed); null before
// the first.
using ScreenSource = std::function<const Surface*()>;

class Backend {
public:
    virtual ~Backend() = default;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual int dpi() const = 0;
    virtual FontEngine* fonts() = 0;
    virtual const Clock& clock() const = 0;
    virtual Sound& sound() = 0;

    // Appends the input that has already arrived, without blocking.
    virtual void pollInput(std::vector<InputEvent>& out) = 0;
    // Blocks until input arrives or the clock reaches `deadlineNs`; without a deadline it waits
    // for input only. Sleeps in the system's wait, never spins.
    virtual void waitForInput(std::optional<std::int64_t> deadlineNs, std::vector<InputEvent>& out) = 0;
    // Lets `ns` pass without handing out input; what arrives meanwhile is kept, stamped with its
    // arrival, for the next poll.
    virtual void busyWait(std::int64_t ns) = 0;

    // Shows a composed screen (the backend's size).
    virtual void present(const Surface& screen) = 0;
    // Told when the program's message box opens (the box itself is a form of the program's).
    virtual void messageBoxShown(std::string_view title, std::string_view text) { (void)title, (void)text; }

    // How far apart in time two presses may be to make a double click.
    virtual std::int64_t doubleClickNs() const { return 500'000'000; }

    // The window's title: the caption of the active form.
    virtual void setTitle(std::string_view title) { (void)title; }

    virtual void setControlFinder(ControlFinder finder) { (void)finder; }
    // Where a backend finds the whole picture again when the window system has dropped what the
    // window showed (an expose), or the window's pixels were made anew.
    virtual void setScreenSource(ScreenSource source) { (void)source; }

    // What ends the run when the connection to the display is lost, or the window (destroyed by
    // another program of the display): it writes what must be written and returns the exit
    // status; the process then ends at once, without unwinding, from inside the display library
    // or right after the call that met the loss. Only a real window has a display to lose.
    virtual void setDisplayLostHandler(std::function<int()> handler) { (void)handler; }
};

}  // namespace peilrad
