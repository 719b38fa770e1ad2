#include "platform/event_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/codepage.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/message_box.h"
#include "platform/timer.h"

namespace peilrad {

EventLoop::EventLoop(Backend& backend) : backend_(backend) {
    backend_.setControlFinder([this](std::string_view name) { return findVisibleControl(name); });
    backend_.setScreenSource([this] { return static_cast<const Surface*>(screen_.get()); });
}

EventLoop::~EventLoop() {
    backend_.setControlFinder({});
    backend_.setScreenSource({});
}

// --- registration -------------------------------------------------------------------------------

void EventLoop::addForm(Form* f) {
    forms_.push_back(f);
}

void EventLoop::removeForm(Form* f) {
    std::erase(forms_, f);
    std::erase(shown_, f);
    std::erase_if(queue_, [f](const Pending& p) { return p.form == f; });
    if (pressForm_ == f) {
        pressForm_ = nullptr;
        pressLabel_ = nullptr;
        pressActive_ = false;
    }
    if (active_ == f) active_ = nullptr;
    if (charForm_ == f) {
        charForm_ = nullptr;
        charFormGone_ = true;
    }
}

void EventLoop::addTimer(Timer* t) {
    timers_.push_back(t);
}

void EventLoop::removeTimer(Timer* t) {
    std::erase(timers_, t);
    std::erase_if(queue_, [t](const Pending& p) { return p.timer == t; });
}

void EventLoop::forgetLabel(Label* l) {
    if (pressLabel_ == l) {
        pressForm_ = nullptr;  // and no double click with a press on what lay under it
        pressLabel_ = nullptr;
        pressActive_ = false;
    }
}

void EventLoop::formShown(Form* f) {
    const bool wasShown = std::find(shown_.begin(), shown_.end(), f) != shown_.end();
    std::erase(shown_, f);
    shown_.push_back(f);
    // A form appearing gets painted; a form uncovered by another keeps its surface.
    if (!wasShown) f->invalidateAll();
    updateActive();
}

void EventLoop::formHidden(Form* f) {
    std::erase(shown_, f);
    updateActive();
}

void EventLoop::updateActive() {
    Form* top = shown_.empty() ? nullptr : shown_.back();
    if (top == active_) return;
    active_ = top;
    if (top) {
        backend_.setTitle(top->caption.empty() ? std::string_view("peilrad")
                                               : std::string_view(top->caption));
        queue_.push_back({Pending::Kind::Activate, {}, nullptr, 0, top});
    }
}

bool EventLoop::anyLoaded() const {
    return std::any_of(forms_.begin(), forms_.end(), [](const Form* f) { return f->loaded(); });
}

// --- services -----------------------------------------------------------------------------------

void EventLoop::busyWait(double seconds) {
    if (seconds > 0) backend_.busyWait(secondsToNs(seconds));
}

void EventLoop::flush() {
    backend_.present(composeScreen());
}

void EventLoop::messageBox(std::string_view text, std::string_view title) {
    backend_.messageBoxShown(title, text);
    MessageBoxForm box(*this, title, text);
    // A box may open while another one is open (a fault in a timer of the form beneath).
    struct Restore {
        MessageBoxForm*& slot;
        MessageBoxForm* outer;
        ~Restore() { slot = outer; }
    } restore{box_, std::exchange(box_, &box)};
    box.load();
    box.visible_ = true;  // shown as the loop's box, not on the stack of forms: nothing is activated
    box.refresh();
    loopWhile([&box] { return !box.confirmed(); });
    box.visible_ = false;
    box_ = restore.outer;
    flush();  // the box goes at once, even if the caller now stays busy
}

void EventLoop::playSound(const std::filesystem::path& wavFile) {
    backend_.sound().play(wavFile);
}

const Surface& EventLoop::composeScreen() {
    const int w = backend_.screenWidth(), h = backend_.screenHeight();
    if (!screen_ || screen_->width() != w || screen_->height() != h) {
        screen_ = std::make_unique<Surface>(w, h, backend_.fonts(), backend_.dpi());
        composedForm_ = nullptr;
    }
    // From here the screen's drawn area counts what this composition changes, which is all that
    // the window needs to be sent.
    screen_->takeDrawnArea();
    const PixelRect whole{0, 0, w, h};
    if (!active_) {
        screen_->clear(Rgb{0, 0, 0});
        if (box_) overlayBox(*screen_);
        composedForm_ = nullptr;
        return *screen_;
    }
    // Only what was drawn on the form since the last composition is copied, and the places of
    // the labels then and now: a label is drawn over the copy, so each composition starts its
    // rectangle afresh. Another form or a box opening or closing takes the whole screen.
    Surface& form = active_->surface_;
    const PixelRect drawn = form.takeDrawnArea();
    screen_->resetClip();
    if (active_ != composedForm_ || box_ || composedUnderBox_) {
        screen_->copyPixels(form, whole);
    } else {
        screen_->copyPixels(form, drawn);
        for (const PixelRect& r : composedLabels_)
            screen_->copyPixels(form, r);
    }
    composedLabels_.clear();
    for (const Label* l : active_->labels()) {
        if (!l->visible()) continue;
        const PixelRect r = l->pixelRect();
        screen_->copyPixels(form, r);
        drawLabel(*l, *screen_);
        composedLabels_.push_back(r);
    }
    composedForm_ = active_;
    composedUnderBox_ = box_ != nullptr;
    if (box_) overlayBox(*screen_);
    return *screen_;
}

void EventLoop::overlayBox(Surface& screen) const {
    screen.copyPixels(box_->surface(), box_->layout().frame);
    for (const Label* l : box_->labels()) {
        if (l->visible()) drawLabel(*l, screen);
    }
}

std::optional<PixelRect> EventLoop::findVisibleControl(std::string_view name) const {
    const Form* f = box_ ? box_ : active_;
    if (!f) return std::nullopt;
    const Label* l = f->findLabel(name);
    if (!l || !l->visible()) return std::nullopt;
    PixelRect r = l->pixelRect();
    if (r.empty()) return std::nullopt;
    return r;
}

// --- running ------------------------------------------------------------------------------------

void EventLoop::collectInput() {
    inbox_.clear();
    backend_.pollInput(inbox_);
    for (const InputEvent& e : inbox_)
        queue_.push_back({Pending::Kind::Input, e, nullptr, 0, nullptr});
    inbox_.clear();
}

void EventLoop::queueDueTicks() {
    const std::int64_t now = nowNs();
    std::vector<Timer*> due;
    for (Timer* t : timers_) {
        if (t->deadline_ && *t->deadline_ <= now) due.push_back(t);
    }
    std::sort(due.begin(), due.end(),
              [](const Timer* a, const Timer* b) { return *a->deadline_ < *b->deadline_; });
    for (Timer* t : due) {
        // The period runs on from when the tick was due, not from when it is handled; periods
        // missed while the program was busy are dropped, as a tick never waits twice.
        const std::int64_t period = std::int64_t{t->intervalMs_} * 1'000'000;
        std::int64_t next = *t->deadline_ + period;
        if (next <= now) next = now + period;
        t->deadline_ = next;
        if (t->queuedSerial_ == 0) {
            t->queuedSerial_ = nextSerial_++;
            queue_.push_back({Pending::Kind::Tick, {}, t, t->queuedSerial_, nullptr});
        }
    }
}

bool EventLoop::runOne() {
    if (!queue_.empty()) {
        Pending p = queue_.front();
        queue_.pop_front();
        dispatch(p);
        return true;
    }
    for (Form* f : shown_) {
        if (!f->invalid_.empty()) {
            f->paintInvalid();
            return true;
        }
    }
    return false;
}

std::optional<std::int64_t> EventLoop::nextDeadline() const {
    std::optional<std::int64_t> next;
    for (const Timer* t : timers_) {
        if (t->deadline_ && (!next || *t->deadline_ < *next)) next = t->deadline_;
    }
    return next;
}

void EventLoop::waitIdle() {
    inbox_.clear();
    backend_.waitForInput(nextDeadline(), inbox_);
    for (const InputEvent& e : inbox_)
        queue_.push_back({Pending::Kind::Input, e, nullptr, 0, nullptr});
    inbox_.clear();
}

void EventLoop::loopWhile(const std::function<bool()>& keepGoing) {
    while (keepGoing()) {
        collectInput();
        queueDueTicks();
        if (runOne()) continue;
        backend_.present(composeScreen());
        waitIdle();
    }
}

void EventLoop::doEvents() {
    collectInput();
    queueDueTicks();
    while (runOne()) {
    }
    backend_.present(composeScreen());
}

int EventLoop::run(Form& startForm) {
    try {
        startForm.show();
        loopWhile([this] { return !ended_ && anyLoaded(); });
        return 0;
    } catch (const ProgramEnded& end) {
        return end.status;
    }
}

int EventLoop::run() {
    try {
        loopWhile([this] { return !ended_ && anyLoaded(); });
        return 0;
    } catch (const ProgramEnded& end) {
        return end.status;
    }
}

void EventLoop::endProgram(int status) {
    ended_ = true;
    for (Form* f : forms_)
        f->unload();
    queue_.clear();
    throw ProgramEnded{status};
}

// --- dispatch -----------------------------------------------------------------------------------

void EventLoop::dispatch(const Pending& p) {
    switch (p.kind) {
        case Pending::Kind::Activate:
            // Only the form that is still on top when its turn comes is activated. A newly shown
            // form is painted before it hears of its activation, so that the first repaint cannot
            // wipe what its activation draws.
            if (p.form == active_ && p.form->loaded()) {
                p.form->paintInvalid();
                p.form->Form_Activate();
            }
            return;
        case Pending::Kind::Tick:
            if (p.timer->queuedSerial_ != p.serial) return;  // withdrawn meanwhile
            p.timer->queuedSerial_ = 0;
            if (p.timer->onTick) p.timer->onTick();
            return;
        case Pending::Kind::Input:
            dispatchInput(p.input);
            return;
    }
}

void EventLoop::dispatchInput(const InputEvent& e) {
    eventStamp_ = e.stamp;
    using Kind = InputEvent::Kind;
    if (e.kind == Kind::Close) {
        if (box_) {
            // Confirm the box; the request waits at the head of the queue for the caller.
            box_->confirm();
            queue_.push_front({Pending::Kind::Input, e, nullptr, 0, nullptr});
            return;
        }
        closeSignal_ = e.code;
        if (onCloseRequest) {
            onCloseRequest();
        } else {
            endProgram(0);
        }
        return;
    }
    if (e.kind == Kind::MouseUp && pressActive_) {
        dispatchMouse(pressForm_ ? *pressForm_ : *active_, e);
        return;
    }
    Form* f = box_ ? static_cast<Form*>(box_) : active_;
    Form* charForm = std::exchange(charForm_, nullptr);
    const bool charFormGone = std::exchange(charFormGone_, false);
    if (e.kind == Kind::KeyPress && (charFormGone || (charForm && charForm != f))) return;
    if (!f) return;
    switch (e.kind) {
        case Kind::KeyDown:
            charForm_ = f;
            f->Form_KeyDown(e.code, e.mods);
            break;
        case Kind::KeyUp:
            f->Form_KeyUp(e.code, e.mods);
            break;
        case Kind::KeyPress:
            if (int code = charCodeIn(static_cast<char32_t>(e.code), ansiCodePage_); code >= 0)
                f->Form_KeyPress(code);
            break;
        case Kind::MouseDown:
            dispatchMouse(*f, e);
            break;
        case Kind::MouseUp:  // a release without a press of ours (pressed before the form appeared)
        case Kind::Close:
            break;
    }
}

void EventLoop::dispatchMouse(Form& form, const InputEvent& e) {
    const int px = static_cast<int>(std::floor(e.x)), py = static_cast<int>(std::floor(e.y));
    if (e.kind == InputEvent::Kind::MouseDown) {
        Label* l = form.labelAt(px, py);
        const bool dbl = !e.newClick && !pressWasDouble_ && pressForm_ == &form && pressLabel_ == l &&
                         e.button == pressButton_ && e.stamp - pressStamp_ <= backend_.doubleClickNs() &&
                         std::abs(px - pressX_) <= doubleClickArea &&
                         std::abs(py - pressY_) <= doubleClickArea;
        pressForm_ = &form;
        pressLabel_ = l;
        pressWasDouble_ = dbl;
        pressActive_ = true;
        pressButton_ = e.button;
        pressX_ = px;
        pressY_ = py;
        pressStamp_ = e.stamp;
        if (l) {
            if (dbl) {
                if (l->onDblClick) l->onDblClick();
            } else if (l->onMouseDown) {
                l->onMouseDown(MouseEvent{e.button, e.mods, e.x - l->left, e.y - l->top});
            }
        } else if (dbl) {
            form.Form_DblClick();
        } else {
            form.Form_MouseDown(e.button, e.mods, e.x, e.y);
        }
        return;
    }
    pressActive_ = false;
    Label* l = pressLabel_;
    // A press made before a message box opened hears its release, but clicks nothing under it.
    const bool noClick = pressWasDouble_ || (box_ && &form != box_);
    if (l) {
        if (l->onMouseUp) l->onMouseUp(MouseEvent{e.button, e.mods, e.x - l->left, e.y - l->top});
        // The release handler may have hidden the label or ended the press's form.
        if (!noClick && pressLabel_ == l && form.visible() && form.labelAt(px, py) == l && l->onClick)
            l->onClick();
    } else {
        form.Form_MouseUp(e.button, e.mods, e.x, e.y);
        if (!noClick && pressForm_ == &form && form.visible() && form.labelAt(px, py) == nullptr)
            form.Form_Click();
    }
}

}  // namespace peilrad
