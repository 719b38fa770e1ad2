/*
 * Runs a program without a display. pollInput and waitForInput hand out events from three sources
 * in this order: a stop signal, input queued by tests, then script commands. run() turns each
 * script command into key or mouse events stamped with the virtual clock. waitForInput is the only
 * place the clock jumps ahead, for a script wait or a timer deadline. After the script ends it
 * sends one close request and allows a bounded stretch of virtual time before throwing. present
 * keeps a copy of the last screen for shot commands and tests.
 */
#include "platform/headless/headless_backend.h"

#include <csignal>

#include "platform/console.h"
#include "platform/utf8.h"

namespace peilrad {

namespace {
// Sixty seconds in nanoseconds: the virtual time a program may keep waiting for its timers after
// the close request.
constexpr std::int64_t afterCloseLimitNs = 60'000'000'000;

}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height, int dpi, std::unique_ptr<FontEngine> fonts,
                                 std::vector<ScriptCommand> script)
    : width_(width), height_(height), dpi_(dpi), fonts_(std::move(fonts)), script_(std::move(script)) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::takeSignal(std::vector<InputEvent>& out) {
    // The virtual clock never waits in real time, so the signal is seen at the next poll.
    if (closedAt_) return;
    const int sig = stopSignals_.take();
    if (sig == 0) return;
    // Recording the time blocks later signals and starts the grace period that waitForInput allows
    // after a close.
    closedAt_ = clock_.nowNs();
    InputEvent close;
    close.kind = InputEvent::Kind::Close;
    // The signal number travels in the event's code; the end-of-script close leaves code at its
    // default.
    close.code = sig;
    close.stamp = clock_.nowNs();
    out.push_back(close);
}

void HeadlessBackend::queueInput(InputEvent e) {
    e.stamp = clock_.nowNs();
    pending_.push_back(e);
}

void HeadlessBackend::pollInput(std::vector<InputEvent>& out) {
    takeSignal(out);
    // Queued test input follows any close request from a signal in the same batch.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessBackend::waitForInput(std::optional<std::int64_t> deadlineNs, std::vector<InputEvent>& out) {
    takeSignal(out);
    // Anything already in out, including a signal's close request, ends the call without moving
    // the clock.
    if (!out.empty()) return;
    if (!pending_.empty()) {
        pollInput(out);
        return;
    }
    while (true) {
        if (waitUntil_) {
            // For example, a wait from 0 to 2 s with a timer due at 0.5 s: the clock stops at 0.5
            // s and the wait stays pending, so the next call carries it on towards 2 s.
            if (deadlineNs && *deadlineNs <= *waitUntil_) {
                // A timer falls due inside the wait: stop there and let it fire.
                clock_.advanceTo(*deadlineNs);
                // When the deadline equals the wait's end, the wait is finished as well.
                if (clock_.nowNs() >= *waitUntil_) waitUntil_.reset();
                return;
            }
            clock_.advanceTo(*waitUntil_);
            waitUntil_.reset();
            // A finished wait yields no events, so the loop moves on to the next script command
            // without returning.
            continue;
        }
        if (cursor_ < script_.size()) {
            const ScriptCommand& c = script_[cursor_++];
            std::size_t before = out.size();
            run(c, out);
            // Commands that make no events (wait, shot) do not end the call, and the next command
            // runs at once.
            if (out.size() > before) return;
            continue;
        }
        // Script exhausted: one close request, stamped now, which also starts the grace period
        // below.
        if (!closedAt_) {
            closedAt_ = clock_.nowNs();
            InputEvent close;
            close.kind = InputEvent::Kind::Close;
            close.stamp = clock_.nowNs();
            out.push_back(close);
            return;
        }
        // With closedAt_ at 10 s, a deadline up to 70 s is met by jumping the clock there. A later
        // or absent deadline means the program would wait on for ever, so the call throws.
        if (deadlineNs && *deadlineNs <= *closedAt_ + afterCloseLimitNs) {
            clock_.advanceTo(*deadlineNs);
            return;
        }
        throw std::runtime_error("headless: the script has ended and the program does not stop");
    }
}

PixelRect HeadlessBackend::control(const ScriptCommand& c) const {
    std::optional<PixelRect> r;
    // With no finder set, every named control counts as missing.
    if (finder_) r = finder_(c.text);
    if (!r) {
        throw ScriptError("script line " + std::to_string(c.line) + ": no visible control \"" + c.text +
                          "\" on the active form");
    }
    return *r;
}

InputEvent HeadlessBackend::mouse(InputEvent::Kind kind, double x, double y, bool newClick) const {
    InputEvent e;
    e.kind = kind;
    e.button = mousebutton::left;
    e.newClick = newClick;
    e.x = x;
    e.y = y;
    e.stamp = clock_.nowNs();
    return e;
}

void HeadlessBackend::run(const ScriptCommand& c, std::vector<InputEvent>& out) {
    using K = ScriptCommand::Kind;
    using E = InputEvent::Kind;
    const std::int64_t now = clock_.nowNs();
    auto at = [&](const ScriptCommand& cmd) {
        // Raw mouse commands carry their own coordinates. The other commands name a control and
        // aim at its centre, which is looked up on the active form at the moment the command runs.
        if (cmd.kind == K::MouseDown || cmd.kind == K::MouseUp || cmd.kind == K::MouseDblClick) {
            return std::pair{cmd.x, cmd.y};
        }
        PixelRect r = control(cmd);
        // Centre with integer halving: a span from 10 to 21 gives 10 + 11/2 = 15.
        return std::pair{static_cast<double>(r.left + (r.right - r.left) / 2),
                         static_cast<double>(r.top + (r.bottom - r.top) / 2)};
    };
    switch (c.kind) {
        case K::Key: {
            InputEvent e;
            e.kind = E::KeyDown;
            e.code = c.code;
            e.mods = c.mods;
            e.stamp = now;
            out.push_back(e);
            // A key that controlCharFor maps to a character also gets a KeyPress between its down
            // and up, with modifiers cleared.
            if (int ch = controlCharFor(c.code, c.mods)) {
                InputEvent p = e;
                p.kind = E::KeyPress;
                p.code = ch;
                p.mods = 0;
                out.push_back(p);
            }
            // The KeyUp reuses the KeyDown's code and modifiers.
            e.kind = E::KeyUp;
            out.push_back(e);
            return;
        }
        case K::Type:
            // Each decoded code point becomes a single KeyPress with no KeyDown or KeyUp, all
            // stamped with the same moment.
            for (char32_t ch : decodeUtf8(c.text)) {
                InputEvent e;
                e.kind = E::KeyPress;
                e.code = static_cast<int>(ch);
                e.stamp = now;
                out.push_back(e);
            }
            return;
        case K::Click:
        case K::Press:
        case K::Release:
        case K::DblClick:
        case K::MouseDown:
        case K::MouseUp:
        case K::MouseDblClick: {
            auto [x, y] = at(c);
            // All of a command's events arrive at the same moment, so only the second press of
            // `dblclick` may pair with the press before it.
            if (c.kind == K::Click) {
                out.push_back(mouse(E::MouseDown, x, y, true));
                out.push_back(mouse(E::MouseUp, x, y, true));
            } else if (c.kind == K::Press || c.kind == K::MouseDown) {
                out.push_back(mouse(E::MouseDown, x, y, true));
            } else if (c.kind == K::Release || c.kind == K::MouseUp) {
                out.push_back(mouse(E::MouseUp, x, y, true));
            } else {
                out.push_back(mouse(E::MouseDown, x, y, true));
                out.push_back(mouse(E::MouseUp, x, y, true));
                out.push_back(mouse(E::MouseDown, x, y, false));
                out.push_back(mouse(E::MouseUp, x, y, false));
            }
            return;
        }
        case K::Wait:
            // Only the end is recorded here; waitForInput moves the clock to it, stopping earlier
            // for timer deadlines.
            waitUntil_ = now + c.waitNs;
            return;
        case K::Shot:
            // Before anything has been presented, the shot saves a fresh surface of the screen's
            // size.
            if (shown_) {
                shown_->savePng(c.text);
            } else {
                Surface(width_, height_).savePng(c.text);
            }
            return;
    }
}

void HeadlessBackend::present(const Surface& screen) {
    // A new surface is made only the first time or when the size changes; otherwise the existing
    // one is assigned over.
    if (!shown_ || shown_->width() != screen.width() || shown_->height() != screen.height()) {
        shown_ = std::make_unique<Surface>(screen);
    } else {
        *shown_ = screen;
    }
    ++presents_;
}

void HeadlessBackend::messageBoxShown(std::string_view title, std::string_view text) {
    writeStderr(std::string(title) + ": " + std::string(text) + '\n');
    // Tests see the message as "title|text", apart from the standard error form.
    messages_.push_back(std::string(title) + "|" + std::string(text));
}

}  // namespace peilrad
