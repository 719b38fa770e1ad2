#include "platform/sdl/x_faults.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include <SDL.h>
#include <SDL_syswm.h>  // Xlib's types too
#include <dlfcn.h>

#include "platform/console.h"

namespace peilrad {

namespace {

// The faults' handlers are Xlib's, one each per process, and so is whom they report to.
XFaults* owner = nullptr;

// A function of the libX11 that SDL loaded; null when there is none.
template <class F>
F xlib(const char* name) {
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return nullptr;
    F f = reinterpret_cast<F>(dlsym(lib, name));
    dlclose(lib);  // SDL holds it loaded
    return f;
}

// "BadWindow (invalid Window parameter), Anfrage X_ChangeProperty (18.0), Ressource 0x200002",
// in the words of the error database that Xlib reads its own error lines from. Makes no request.
std::string describe(const XError& e) {
    auto* d = static_cast<Display*>(e.display);
    char text[160] = "";
    if (auto errorText = xlib<int (*)(Display*, int, char*, int)>("XGetErrorText"))
        errorText(d, e.errorCode, text, sizeof text);
    if (!text[0]) std::snprintf(text, sizeof text, "Fehler %d", e.errorCode);
    char request[80] = "";
    if (auto dbText = xlib<int (*)(Display*, const char*, const char*, const char*, char*, int)>(
            "XGetErrorDatabaseText")) {
        // Only the core requests are in the database; an extension's show as their numbers.
        const std::string major = std::to_string(e.requestCode);
        dbText(d, "XRequest", major.c_str(), "", request, sizeof request);
    }
    char line[400];
    std::snprintf(line, sizeof line, "%s, Anfrage %s%s%d.%d%s, Ressource 0x%lx", text, request,
                  request[0] ? " (" : "", e.requestCode, e.minorCode, request[0] ? ")" : "", e.resource);
    return line;
}

extern "C" int onXError(Display* d, XErrorEvent* e) {
    const XError error{e->resourceid, e->error_code, e->request_code, e->minor_code, d};
    if (owner) {
        owner->note(error);
    } else {
        // Before or after the window's life (SDL_Quit closes the display): nothing left to end.
        writeStderr("peilrad: X-Fehler: " + describe(error) + "\n");
    }
    return 0;  // the request failed and Xlib goes on
}

// Xlib ends the process when this returns, so it does not return.
extern "C" int onXIoError(Display*) {
    if (!owner) {
        writeStderr("peilrad: Verbindung zum Bildschirm verloren\n");
        std::_Exit(1);
    }
    writeStderr("peilrad: Verbindung zum Bildschirm verloren (" + owner->displayName() + ")\n");
    std::_Exit(owner->onDisplayLost() ? owner->onDisplayLost()() : 1);
}

}  // namespace

bool losesWindow(const XError& e, unsigned long window) {
    return window != 0 && e.resource == window && (e.errorCode == BadWindow || e.errorCode == BadDrawable);
}

unsigned long xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

XFaults::XFaults(const std::function<int()>& onDisplayLost, std::string displayName)
    : onDisplayLost_(onDisplayLost), displayName_(std::move(displayName)) {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return;
    auto setError = xlib<XErrorHandler (*)(XErrorHandler)>("XSetErrorHandler");
    auto setIoError = xlib<XIOErrorHandler (*)(XIOErrorHandler)>("XSetIOErrorHandler");
    if (!setError || !setIoError) return;
    // This replaces SDL's own error handler, which puts the desktop's display mode back before
    // it hands the error to Xlib's, which ends the process. The program never changes the mode.
    setError(&onXError);
    setIoError(&onXIoError);
    owner = this;
    installed_ = true;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

XFaults::~XFaults() {
    // The handlers stay: an error while SDL closes the window and the display is still reported.
    if (owner == this) owner = nullptr;
}

void XFaults::note(const XError& e) {
    if (losesWindow(e, window_)) {
        if (!lostBy_) lostBy_ = e;
    } else if (survivedCount_ < keptErrors) {
        survived_[survivedCount_++] = e;
    } else {
        ++survivedDropped_;
    }
}

void XFaults::take(const SDL_Event& e) {
    if (!installed_ || e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && window_ != 0 && x.xdestroywindow.window == window_) destroyed_ = true;
}

std::optional<std::string> XFaults::windowLost() {
    // Errors that came with the window's loss are its consequences, not errors the run survives.
    const bool lost = lostBy_ || destroyed_;
    for (int i = 0; i < survivedCount_ && !lost; ++i)
        writeStderr("peilrad: X-Fehler, der Lauf geht weiter: " + describe(survived_[i]) + "\n");
    if (survivedDropped_ > 0 && !lost)
        writeStderr("peilrad: " + std::to_string(survivedDropped_) +
                    " weitere X-Fehler, der Lauf geht weiter\n");
    survivedCount_ = survivedDropped_ = 0;
    if (lostBy_) return describe(*lostBy_);
    if (destroyed_) {
        char line[80];
        std::snprintf(line, sizeof line, "von einem anderen Programm zerstört (Fenster 0x%lx)", window_);
        return line;
    }
    return std::nullopt;
}

}  // namespace peilrad
