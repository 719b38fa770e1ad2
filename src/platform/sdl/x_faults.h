#pragma once
// What the X server and Xlib tell of faults under a real window on X: the connection to the
// display lost (Xlib's IO error), a request that failed (a protocol error), and the program's
// window destroyed by another X client. Xlib's own handlers, and SDL's, which hands an error on to
// Xlib's, print and end the process with status 1, before the run could write its record. Ours go
// into the libX11 that SDL loaded, through dlsym: the program does not link Xlib itself.
//
// A lost display ends the process from inside Xlib, which ends it anyway once its IO handler
// returns. A protocol error arrives in the middle of whichever SDL call read the server's answer,
// and an Xlib error handler must make no request itself: the handler only notes the error, and
// the backend asks at a safe point after the SDL call whether its window is lost.

#include <functional>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace peilrad {

// A failed request as the X server reports it.
struct XError {
    unsigned long resource = 0;  // the id the request named
    int errorCode = 0;           // BadWindow, BadDrawable, ...
    int requestCode = 0;         // the request's major opcode
    int minorCode = 0;           // its minor opcode, for an extension's request
    void* display = nullptr;     // Xlib's Display, for the error's text
};

// Whether `e` says that `window` is gone: a window or drawable error on its id, which no longer
// names anything once another client has destroyed it. The run survives any other error,
// BadWindow on somebody else's window included.
bool losesWindow(const XError& e, unsigned long window);

// The X id of `window`, 0 when it is not an X window.
unsigned long xWindowOf(SDL_Window* window);

// Xlib's handlers for one backend, installed for its lifetime when SDL's video driver is X11, and
// idle otherwise. One at a time in a process: Xlib's handlers are one each per process.
class XFaults {
public:
    // `onDisplayLost` writes what must be written and gives the exit status
    // (Backend::setDisplayLostHandler); an empty one gives 1. `displayName` names the display
    // in the line on standard error that says it was lost.
    XFaults(const std::function<int()>& onDisplayLost, std::string displayName);
    ~XFaults();
    XFaults(const XFaults&) = delete;
    XFaults& operator=(const XFaults&) = delete;

    // The X window whose loss ends the run. SDL makes its window anew when a renderer needs
    // OpenGL, so the backend names it again at each safe point.
    void watch(unsigned long window) { window_ = window; }
    // An event that SDL passes on from X (SDL_SYSWMEVENT): the watched window's DestroyNotify
    // tells of its loss even while the program sends it nothing and so meets no error.
    void take(const SDL_Event& e);
    // At a safe point: writes each error noted since the last call that the run survives to
    // standard error, one line each, and says how the watched window was lost, if it was.
    std::optional<std::string> windowLost();

    // For the handlers.
    void note(const XError& e);
    const std::function<int()>& onDisplayLost() const { return onDisplayLost_; }
    const std::string& displayName() const { return displayName_; }

private:
    static constexpr int keptErrors = 16;  // a storm of errors between two safe points is counted

    const std::function<int()>& onDisplayLost_;
    std::string displayName_;
    unsigned long window_ = 0;
    XError survived_[keptErrors];
    int survivedCount_ = 0;
    int survivedDropped_ = 0;
    std::optional<XError> lostBy_;
    bool destroyed_ = false;
    bool installed_ = false;
};

}  // namespace peilrad
