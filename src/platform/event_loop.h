#pragma once
// The one event loop of the program. Input, timer ticks, activations and paints run one at a
// time, each to completion, on the one thread there is. Order of work: queued events first, in
// arrival order (input, ticks and activations share one queue); repaints of invalidated forms
// only when the queue is empty, except that an activation first repaints its own form; then the
// screen is presented and the loop sleeps in the backend's wait until input arrives or the next
// timer is due.
//
// Ending: endProgram() unloads every form and throws ProgramEnded, which unwinds every handler
// and nested loop up to run(), which returns the status. Handlers therefore must not swallow
// it with catch (...). Any other exception from a handler leaves run() as it is.
//
// Mouse: a press goes to the topmost visible label under the pointer, else to the form; the
// release goes to whatever took the press (even if it has been hidden since), and a click
// follows the release when it happens over the same, still visible label (or the free form).
// The second press of a double click arrives as a double click instead of a press, so a double
// click reads down, up, click, double click, up. A press is the second of a double click when it
// arrives within the backend's double-click time of the press before, with the same button, no
// more than doubleClickArea pixels away from it in either direction, on the same control of the
// same form, and that press was not itself the second of a double click.
//
// Keys: the active form sees every key (labels take none): key-down, then the typed character
// as a key-press, then key-up. The character belongs to the form that took its key-down: if
// that form was hidden meanwhile, the character is dropped.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/surface.h"

namespace peilrad {

class Form;
class Label;
class MessageBoxForm;
class Timer;

// How far, in pixels along each axis, the second press of a double click may lie from the first.
inline constexpr int doubleClickArea = 4;

// Thrown by EventLoop::endProgram; deliberately not a std::exception.
struct ProgramEnded {
    int status = 0;
};

class EventLoop {
public:
    explicit EventLoop(Backend& backend);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    Backend& backend() const { return backend_; }
    int screenWidth() const { return backend_.screenWidth(); }
    int screenHeight() const { return backend_.screenHeight(); }

    // --- services ---------------------------------------------------------------------------
    double now() const { return backend_.clock().now(); }  // seconds, sub-millisecond
    std::int64_t nowNs() const { return backend_.clock().nowNs(); }
    // Arrival time (seconds) of the input event being handled, or of the last one handled.
    double eventTime() const { return static_cast<double>(eventStamp_) * 1e-9; }
    // Waits without handling any event; input that arrives is kept and handled afterwards.
    void busyWait(double seconds);
    // Presents the active form as it is now, without handling input (for animations that run
    // inside one handler).
    void flush();
    // Shows the program's message box (platform/message_box.h) over the active form, or over a
    // black screen before any form is shown, and runs a nested loop until it is confirmed.
    // While it is open it takes all input and only its control can be named; timers, paints and
    // activations run on as usual. A close request confirms it and then acts as usual once the
    // caller has gone on.
    void messageBox(std::string_view text, std::string_view title);
    void playSound(const std::filesystem::path& wavFile);
    // The Windows code page that typed characters are given to Form_KeyPress in ("1252" until
    // set; platform/codepage.h names). A character the page lacks reaches no form.
    void setAnsiCodePage(std::string codePage) { ansiCodePage_ = std::move(codePage); }
    const std::string& ansiCodePage() const { return ansiCodePage_; }

    // --- running ----------------------------------------------------------------------------
    // Runs what is pending now (input that has arrived, due ticks, activations, repaints), then
    // presents the screen. Input that arrives while it runs waits for the next call.
    void doEvents();
    // Shows `startForm` and runs until endProgram or until no form is loaded any more.
    int run(Form& startForm);
    int run();
    [[noreturn]] void endProgram(int status = 0);
    bool ended() const { return ended_; }

    // What a close request of the window (or the end of a headless script, or a stop signal)
    // does; by default endProgram(0).
    std::function<void()> onCloseRequest;
    // The stop signal (platform/stop_signals.h) behind the close request being handled, 0 when
    // the window system or the end of a script asked.
    int closeSignal() const { return closeSignal_; }

    Form* activeForm() const { return active_; }
    // The active form's surface with its visible labels drawn over it; black without a form.
    const Surface& composeScreen();
    std::optional<PixelRect> findVisibleControl(std::string_view name) const;

private:
    friend class Form;
    friend class Label;
    friend class Timer;

    struct Pending {
        enum class Kind { Input, Tick, Activate } kind = Kind::Input;
        InputEvent input{};
        Timer* timer = nullptr;
        std::uint64_t serial = 0;
        Form* form = nullptr;
    };

    void addForm(Form* f);
    void removeForm(Form* f);
    void addTimer(Timer* t);
    void removeTimer(Timer* t);
    void forgetLabel(Label* l);
    void formShown(Form* f);
    void formHidden(Form* f);
    void updateActive();

    void collectInput();
    void queueDueTicks();
    bool runOne();  // one queued event or one repaint; false when there is nothing to do
    void waitIdle();
    void loopWhile(const std::function<bool()>& keepGoing);
    void dispatch(const Pending& p);
    void dispatchInput(const InputEvent& e);
    void dispatchMouse(Form& form, const InputEvent& e);
    void overlayBox(Surface& screen) const;
    std::optional<std::int64_t> nextDeadline() const;
    bool anyLoaded() const;

    Backend& backend_;
    std::deque<Pending> queue_;
    std::vector<Form*> forms_;
    std::vector<Form*> shown_;  // visible forms, bottom to top
    std::vector<Timer*> timers_;
    Form* active_ = nullptr;
    std::uint64_t nextSerial_ = 1;
    std::int64_t eventStamp_ = 0;
    std::string ansiCodePage_ = "1252";
    bool ended_ = false;
    int closeSignal_ = 0;
    std::vector<InputEvent> inbox_;

    // The form that took the last key-down; the character typed by that key goes to it alone,
    // and to no one when that form is gone.
    Form* charForm_ = nullptr;
    bool charFormGone_ = false;

    MessageBoxForm* box_ = nullptr;  // the open message box, which takes all input

    // The control that took the last press, for the release, the click and the double click.
    Form* pressForm_ = nullptr;
    Label* pressLabel_ = nullptr;
    bool pressWasDouble_ = false;
    bool pressActive_ = false;
    int pressButton_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;
    std::int64_t pressStamp_ = 0;

    std::unique_ptr<Surface> screen_;
    // What the screen holds: the form composed last, whether a box covered it, and where its
    // visible labels were drawn.
    const Form* composedForm_ = nullptr;
    bool composedUnderBox_ = false;
    std::vector<PixelRect> composedLabels_;
};

}  // namespace peilrad
