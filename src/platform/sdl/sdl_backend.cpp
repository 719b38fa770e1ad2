#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "platform/console.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/ttf_font_engine.h"
#include "platform/sdl/x_faults.h"
#include "platform/sound_player.h"
#include "platform/stop_signals.h"
#include "platform/utf8.h"

namespace peilrad {

namespace {

[[noreturn]] void sdlFailure(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

std::string variableText(const char* name) {
    const char* v = std::getenv(name);
    return std::string(name) + (v ? "=\"" + std::string(v) + "\"" : " nicht gesetzt");
}

// Starts SDL's video on a real display: X11 or Wayland, as the environment names them. SDL would
// otherwise fall back to an off-screen window that nobody sees, and the run would wait for input
// that never comes. A driver named in SDL_VIDEODRIVER is the user's choice and is taken as it is.
void startVideo() {
    if (std::getenv("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) sdlFailure("kein Bildschirm: SDL_VIDEODRIVER");
        return;
    }
    std::string tried;
    for (const char* driver : {"x11", "wayland"}) {
        if (!std::getenv(std::string_view(driver) == "x11" ? "DISPLAY" : "WAYLAND_DISPLAY")) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
        tried += std::string(", ") + driver + ": " + SDL_GetError();
    }
    throw std::runtime_error("kein Bildschirm: " + variableText("DISPLAY") + ", " +
                             variableText("WAYLAND_DISPLAY") + tried);
}

// We draw every pixel ourselves, so the window surface is copied to the window as it is (on X
// through shared memory). SDL's default on X puts an OpenGL renderer in between, which without a
// GPU is Mesa's software rasteriser: over 100 MB more memory and slower presents for the same
// picture. SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses otherwise. Must run
// before the window surface is first asked for.
void presentThroughWindowSurface() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Copies into `shown` (rows `pitch` pixels apart) the pixels of the screen that differ from it
// within `drawn`, and gives the box around them, empty when nothing changed. A needle step touches
// a few thousand pixels; sending the whole screen through the window system would take
// milliseconds each time.
PixelRect copyChangedPixels(const Surface& screen, const PixelRect& drawn, std::uint32_t* shown, int pitch) {
    const int w = screen.width(), h = screen.height();
    const std::uint32_t* next = screen.pixels().data();
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = std::max(0, drawn.top); y < std::min(h, drawn.bottom); ++y) {
        std::uint32_t* a = shown + static_cast<std::ptrdiff_t>(y) * pitch;
        const std::uint32_t* b = next + static_cast<std::size_t>(y) * w;
        int l = std::max(0, drawn.left), r = std::min(w, drawn.right) - 1;
        if (l > r || std::equal(a + l, a + r + 1, b + l)) continue;
        while (a[l] == b[l])
            ++l;
        while (a[r] == b[r])
            --r;
        top = std::min(top, y), bottom = y;
        left = std::min(left, l), right = std::max(right, r);
        std::copy(b + l, b + r + 1, a + l);
    }
    return bottom < 0 ? PixelRect{} : PixelRect{left, top, right + 1, bottom + 1};
}

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(const Environment& env);
    ~SdlBackend() override;

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    int dpi() const override { return dpi_; }
    FontEngine* fonts() override { return fonts_.get(); }
    const Clock& clock() const override { return clock_; }
    Sound& sound() override { return *sound_; }

    void pollInput(std::vector<InputEvent>& out) override;
    void waitForInput(std::optional<std::int64_t> deadlineNs, std::vector<InputEvent>& out) override;
    void busyWait(std::int64_t ns) override;
    void present(const Surface& screen) override;
    std::int64_t doubleClickNs() const override { return doubleClickNs_; }
    void setTitle(std::string_view title) override {
        SDL_SetWindowTitle(window_, std::string(title).c_str());
        endIfWindowLost();
    }
    void setDisplayLostHandler(std::function<int()> handler) override { displayLost_ = std::move(handler); }
    void setScreenSource(ScreenSource source) override { screenSource_ = std::move(source); }

private:
    // How much of a screen goes to the window: what changed since the last present, or all of it
    // when the window system has dropped what the window showed.
    enum class Send { Changes, Whole };

    static int SDLCALL watch(void* self, SDL_Event* e);
    void take(const SDL_Event& e);
    void drainSdlQueue();
    void waitSdl(int timeoutMs);
    void send(const Surface& screen, Send what);
    void convertInto(SDL_Surface* target, const SDL_Rect& area);
    void endIfWindowLost();
    void hand(std::vector<InputEvent>& out);

    SteadyClock clock_;
    int dpi_;
    int width_ = 0;
    int height_ = 0;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<FontEngine> fonts_;
    std::unique_ptr<SoundPlayer> sound_;
    std::vector<InputEvent> arrived_;
    // The last presented screen, to find what changed; kept only when the window surface's pixels
    // are not ours as they are (then the window surface itself serves).
    std::vector<std::uint32_t> frame_;
    // Whether the window surface may have lost the last present: SDL makes it anew after a size
    // change, and a new one holds nothing of ours. It may come at the very address of the old one,
    // so only the window events tell for certain; another address tells too.
    bool surfaceStale_ = true;
    SDL_Surface* shownTarget_ = nullptr;  // the window surface presented to last
    void* shownPixels_ = nullptr;         // and its pixels
    bool repaint_ = false;                // an expose or a size change since the last repaint
    bool refocus_ = false;                // the window was shown (again) since the last drain
    ScreenSource screenSource_;           // the picture for a repaint
    std::int64_t doubleClickNs_ = 500'000'000;
    std::function<int()> displayLost_;
    std::unique_ptr<XFaults> xFaults_;
    bool ending_ = false;   // the window is lost and the run ends
    Uint32 wakeEvent_ = 0;  // pushed by the signal thread to end SDL's wait
    std::unique_ptr<StopSignals> stopSignals_;
};

SdlBackend::SdlBackend(const Environment& env) : dpi_(dpiFrom(env)) {
    auto size = screenSizeFrom(env);
    // The stop signals are ours (platform/stop_signals.h), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    startVideo();
    xFaults_ = std::make_unique<XFaults>(displayLost_, variableText("DISPLAY"));
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    if (size) {
        window_ = SDL_CreateWindow("peilrad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size->width,
                                   size->height, SDL_WINDOW_SHOWN);
    } else {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) sdlFailure("cannot read the desktop size");
        window_ = SDL_CreateWindow("peilrad", 0, 0, mode.w, mode.h,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (!window_) sdlFailure("cannot open the window");
    xFaults_->watch(xWindowOf(window_));
    SDL_GetWindowSize(window_, &width_, &height_);
    if (size) {
        width_ = size->width;
        height_ = size->height;
    }
    fonts_ = makeTtfFontEngine();
    // X has no double-click time of the system; SDL's setting of it is honoured when given.
    if (const char* ms = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME)) {
        if (int v = std::atoi(ms); v > 0) doubleClickNs_ = std::int64_t{v} * 1'000'000;
    }
    SDL_AddEventWatch(&SdlBackend::watch, this);
    SDL_StartTextInput();
    wakeEvent_ = SDL_RegisterEvents(1);
    stopSignals_ = std::make_unique<StopSignals>([type = wakeEvent_] {
        SDL_Event wake{};
        wake.type = type;
        SDL_PushEvent(&wake);  // thread-safe, and it ends a wait in progress
    });
    presentThroughWindowSurface();
    // Last, after every hint is written: SDL's audio runs on the sound's own thread. Device events
    // nobody reads would be pushed, and so watched, on SDL's audio threads.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    sound_ = std::make_unique<SoundPlayer>(std::make_unique<SdlAudioDevice>());
}

SdlBackend::~SdlBackend() {
    stopSignals_.reset();
    SDL_DelEventWatch(&SdlBackend::watch, this);
    xFaults_.reset();
    // On the sound's thread the sound that plays finishes (within 0.4 s) and the audio device
    // closes (within 64 ms) while the window goes (about a tenth of a second). An audio driver
    // that hangs keeps that thread inside SDL: SDL is then left as it is, for the process ends
    // right after.
    sound_->beginEnd();
    if (window_) SDL_DestroyWindow(window_);
    const bool soundEnded = sound_->end();
    sound_.reset();
    if (soundEnded) SDL_Quit();
}

int SDLCALL SdlBackend::watch(void* self, SDL_Event* e) {
    static_cast<SdlBackend*>(self)->take(*e);
    return 0;
}

void SdlBackend::take(const SDL_Event& e) {
    // The wake-up is pushed, and so watched, on the signal thread: it touches nothing here.
    if (e.type == wakeEvent_) return;
    if (e.type == SDL_SYSWMEVENT) {
        // The X window SDL has now: one that SDL destroyed itself to make it anew is not lost.
        xFaults_->watch(xWindowOf(window_));
        xFaults_->take(e);
        return;
    }
    InputEvent in;
    in.stamp = clock_.nowNs();
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            in.code = virtualKeyOf(e.key.keysym.sym, e.key.keysym.scancode,
                                   (e.key.keysym.mod & KMOD_NUM) ? NumLock::On : NumLock::Off);
            if (in.code == 0) return;
            in.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            in.mods = modifierBitsOf(e.key.keysym.mod);
            arrived_.push_back(in);
            // The characters that Windows types from the key itself rather than from the layout.
            if (e.type == SDL_KEYDOWN) {
                if (int ch = controlCharFor(in.code, in.mods)) {
                    in.kind = K::KeyPress;
                    in.code = ch;
                    in.mods = 0;
                    arrived_.push_back(in);
                }
            }
            return;
        }
        case SDL_TEXTINPUT:
            // With Alt a letter types nothing on Windows, with Ctrl it types a control code (above).
            if (modifierBitsOf(static_cast<Uint16>(SDL_GetModState())) & (keymod::alt | keymod::ctrl)) return;
            for (char32_t c : decodeUtf8(e.text.text)) {
                if (c == 0) continue;
                in.kind = K::KeyPress;
                in.code = static_cast<int>(c);
                arrived_.push_back(in);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            in.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            in.button = e.button.button == SDL_BUTTON_RIGHT    ? mousebutton::right
                        : e.button.button == SDL_BUTTON_MIDDLE ? mousebutton::middle
                                                               : mousebutton::left;
            // SDL's own click count is not used: it pairs presses up to 32 pixels apart.
            in.x = e.button.x;
            in.y = e.button.y;
            in.mods = modifierBitsOf(static_cast<Uint16>(SDL_GetModState()));
            arrived_.push_back(in);
            return;
        case SDL_QUIT:
            in.kind = K::Close;
            arrived_.push_back(in);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                repaint_ = true;
                surfaceStale_ = true;
            }
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) refocus_ = true;
            return;
        default:
            return;
    }
}

void SdlBackend::drainSdlQueue() {
    // The watch has already taken what we need from each event.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    endIfWindowLost();
    if (refocus_) {
        // Without a window manager nobody gives the keyboard back to a window mapped again (the
        // X server's focus fell to none when it was unmapped); the trainee's keys are for us.
        refocus_ = false;
        SDL_SetWindowInputFocus(window_);
        endIfWindowLost();
    }
    if (!repaint_) return;
    repaint_ = false;
    // The picture of the last present, whole: the window system has dropped what the window
    // showed, and the window surface may be new. Nothing before the first present.
    if (const Surface* screen = screenSource_ ? screenSource_() : nullptr) {
        send(*screen, Send::Whole);
        endIfWindowLost();
    }
}

// A safe point after SDL calls that talk to the X server: the errors they met are judged, and a
// window that is gone ends the run as a lost display does, with the log line and the cancel
// record. The process then ends without unwinding: whatever would run on the way out, the
// window's destruction among it, would only meet the missing window again.
void SdlBackend::endIfWindowLost() {
    std::optional<std::string> how = xFaults_->windowLost();
    xFaults_->watch(xWindowOf(window_));
    if (!how || ending_) return;  // not again from what the handler calls
    ending_ = true;
    writeStderr("peilrad: Fenster verloren: " + *how + "\n");
    std::_Exit(displayLost_ ? displayLost_() : 1);
}

void SdlBackend::waitSdl(int timeoutMs) {
    SDL_WaitEventTimeout(nullptr, timeoutMs);
    drainSdlQueue();
}

void SdlBackend::hand(std::vector<InputEvent>& out) {
    if (int sig = stopSignals_->take()) {
        InputEvent close;
        close.kind = InputEvent::Kind::Close;
        close.code = sig;
        close.stamp = clock_.nowNs();
        arrived_.push_back(close);
    }
    out.insert(out.end(), arrived_.begin(), arrived_.end());
    arrived_.clear();
}

void SdlBackend::pollInput(std::vector<InputEvent>& out) {
    SDL_PumpEvents();
    drainSdlQueue();
    hand(out);
}

void SdlBackend::waitForInput(std::optional<std::int64_t> deadlineNs, std::vector<InputEvent>& out) {
    pollInput(out);
    while (out.empty()) {
        int timeoutMs = -1;
        if (deadlineNs) {
            std::int64_t left = *deadlineNs - clock_.nowNs();
            if (left <= 0) return;
            timeoutMs = static_cast<int>(std::min<std::int64_t>((left + 999'999) / 1'000'000, INT_MAX));
        }
        waitSdl(timeoutMs);
        hand(out);
    }
}

void SdlBackend::busyWait(std::int64_t ns) {
    const std::int64_t end = clock_.nowNs() + ns;
    // Sleep in SDL's wait, which keeps stamping input as it arrives (it stays in arrived_ until
    // the loop asks for it), until a little before the end; then spin on the clock alone. A
    // sleep can overrun by milliseconds on a busy machine, the spin cannot, and the needle swing
    // is paced by this. Input of the last moments is stamped by the next wait, at most spinNs late.
    constexpr std::int64_t spinNs = 10'000'000;
    for (std::int64_t left = end - clock_.nowNs(); left > spinNs; left = end - clock_.nowNs())
        waitSdl(static_cast<int>(std::max<std::int64_t>(1, (left - spinNs) / 1'000'000)));
    while (clock_.nowNs() < end) {
    }
}

void SdlBackend::present(const Surface& screen) {
    send(screen, Send::Changes);
    endIfWindowLost();
}

// When the window surface has our size and our pixel layout (0x00RRGGBB, as on a 24-bit X
// screen), it is itself the copy of the last present: the changed pixels are found against it
// and written straight into it, and no second copy of the screen is kept. Otherwise they are
// found against frame_ and converted into the window surface.
void SdlBackend::send(const Surface& screen, Send what) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || screen.width() != width_ || screen.height() != height_) {
        surfaceStale_ = true;  // this present is missing from the window surface
        return;
    }
    if (target != shownTarget_ || target->pixels != shownPixels_) surfaceStale_ = true;
    shownTarget_ = target;
    shownPixels_ = target->pixels;
    const PixelRect whole{0, 0, width_, height_};
    const bool inPlace = frame_.empty() && target->format->format == SDL_PIXELFORMAT_RGB888 &&
                         target->w == width_ && target->h == height_;
    PixelRect changed;
    if (inPlace) {
        changed = copyChangedPixels(screen, surfaceStale_ ? whole : screen.drawnArea(),
                                    static_cast<std::uint32_t*>(target->pixels),
                                    target->pitch / static_cast<int>(sizeof(std::uint32_t)));
    } else {
        if (frame_.empty()) {
            frame_.assign(static_cast<std::size_t>(width_) * height_, 0);
            surfaceStale_ = true;
        }
        changed =
            copyChangedPixels(screen, surfaceStale_ ? whole : screen.drawnArea(), frame_.data(), width_);
        if (surfaceStale_) changed = whole;
    }
    surfaceStale_ = false;
    if (what == Send::Whole) changed = whole;
    if (changed.empty()) return;
    SDL_Rect r{changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top};
    if (!inPlace) {
        r.w = std::min(r.x + r.w, target->w) - r.x;
        r.h = std::min(r.y + r.h, target->h) - r.y;
        if (r.w <= 0 || r.h <= 0) return;
        convertInto(target, r);
    }
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
}

// frame_'s pixels within `area` into the window surface, in the surface's pixel format.
void SdlBackend::convertInto(SDL_Surface* target, const SDL_Rect& area) {
    const int bpp = target->format->BytesPerPixel;
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGB888,
                      frame_.data() + static_cast<std::size_t>(area.y) * width_ + area.x, width_ * 4,
                      target->format->format,
                      static_cast<Uint8*>(target->pixels) +
                          static_cast<std::ptrdiff_t>(area.y) * target->pitch +
                          static_cast<std::ptrdiff_t>(area.x) * bpp,
                      target->pitch);
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const Environment& env) {
    return std::make_unique<SdlBackend>(env);
}

}  // namespace peilrad
