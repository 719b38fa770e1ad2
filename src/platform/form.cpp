/*
 * Carries out the form life cycle and painting that form.h describes. load, show and hide move the
 * loaded_ and visible_ flags and tell the event loop. invalidate merges damage into one bounding
 * rectangle, which paintInvalid later takes, clears and passes to paintBackground and then
 * Form_Paint. paintBackground restores the stored image where one exists and fills with the
 * background colour otherwise, so cls and repaints share one idea of background.
 */
#include "platform/form.h"

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/label.h"
#include "platform/timer.h"

namespace peilrad {

Form::Form(EventLoop& loop, std::string name)
    : loop_(loop),
      name_(std::move(name)),
      surface_(loop.screenWidth(), loop.screenHeight(), loop.backend().fonts(), loop.backend().dpi()) {
    // Registered for the form's whole lifetime; the destructor removes it again.
    loop_.addForm(this);
}

Form::~Form() {
    loop_.removeForm(this);
}

void Form::load() {
    if (loaded_) return;
    loaded_ = true;
    surface_.clear(backColour_);
    Form_Load();
}

void Form::show() {
    load();
    if (!loaded_) return;  // Form_Load unloaded it again
    visible_ = true;
    loop_.formShown(this);
}

void Form::showModal() {
    show();
    // Form_Load may have hidden or unloaded the form inside show(), and then no nested loop is
    // run.
    if (!visible_) return;
    // Returns once hide or unload clears visible_, from any handler that the nested loop runs.
    loop_.loopWhile([this] { return visible_; });
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    loop_.formHidden(this);
    // Showing it again repaints the whole form (stored image or background, then Form_Paint), so
    // a hidden form's pixels are never seen again: the start screen's leave the memory of a run.
    surface_.releasePixels();
}

void Form::unload() {
    hide();
    if (!loaded_) return;
    loaded_ = false;
    // The timers stay with the form but stop; a later load does not enable them again.
    for (Timer* t : timers_)
        t->setEnabled(false);
    // Pending damage is dropped, so nothing is repainted for an unloaded form.
    invalid_ = {};
    surface_.dropStoredImage();
}

void Form::setPersistentDrawing(bool on) {
    // The stored image is made only once, filled with the current background colour; turning the
    // switch off later keeps it, so it stays the background.
    if (on && !surface_.hasStoredImage()) surface_.createStoredImage(backColour_);
    surface_.setStoring(on);
}

void Form::cls() {
    invalid_ = {};
    surface_.resetClip();
    if (persistentDrawing()) {
        surface_.clear(backColour_);
    } else {
        paintBackground({0, 0, surface_.width(), surface_.height()});
    }
    surface_.moveTo(0, 0);
    Form_Paint();
    surface_.moveTo(0, 0);
}

void Form::refresh() {
    // Replaces the damage rather than merging it, since the whole surface covers any earlier
    // rectangle.
    invalid_ = {0, 0, surface_.width(), surface_.height()};
    paintInvalid();
}

void Form::invalidate(const PixelRect& r) {
    // Clipped to the surface: {-5, 10, 2000, 20} on a 1024-wide form becomes {0, 10, 1024, 20}.
    PixelRect c{std::max(0, r.left), std::max(0, r.top), std::min(surface_.width(), r.right),
                std::min(surface_.height(), r.bottom)};
    if (c.empty()) return;
    if (invalid_.empty()) {
        invalid_ = c;
    } else {
        // Damage grows as one bounding box: {0,0,10,10} and {100,100,110,110} give {0,0,110,110},
        // so the space between is repainted too.
        invalid_ = {std::min(invalid_.left, c.left), std::min(invalid_.top, c.top),
                    std::max(invalid_.right, c.right), std::max(invalid_.bottom, c.bottom)};
    }
}

void Form::invalidateAll() {
    invalidate({0, 0, surface_.width(), surface_.height()});
}

void Form::paintInvalid() {
    // Taken and cleared before painting, so invalidations made by Form_Paint itself wait for the
    // next repaint instead of being lost.
    PixelRect r = invalid_;
    invalid_ = {};
    if (r.empty()) return;
    // Erasing the background must not move the drawing position that the painters rely on.
    const double x = surface_.currentX(), y = surface_.currentY();
    surface_.setClip(r);
    paintBackground(r);
    surface_.moveTo(x, y);
    Form_Paint();
    // Left unclipped so that drawing done outside a repaint reaches the whole form.
    surface_.resetClip();
}

void Form::paintBackground(const PixelRect& r) {
    if (surface_.hasStoredImage()) {
        surface_.restoreStored(r);
    } else {
        const PixelRect old = surface_.clip();
        surface_.setClip(r);
        // Right and bottom are one past the rectangle, as invalidate's use of the surface width
        // shows, so the box's last pixel is one less.
        surface_.fillBox(r.left, r.top, r.right - 1, r.bottom - 1, backColour_);
        // The caller's clip comes back, so paintInvalid's clip to r is still in force for
        // Form_Paint.
        surface_.setClip(old);
    }
}

Label* Form::findLabel(std::string_view name) const {
    for (Label* l : labels_) {
        if (l->name() == name) return l;
    }
    return nullptr;
}

Label* Form::labelAt(int x, int y) const {
    // Searched from the back, so among overlapping labels the one latest in labels_ wins.
    for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) {
        if ((*it)->visible() && (*it)->pixelRect().contains(x, y)) return *it;
    }
    return nullptr;
}

}  // namespace peilrad
