#pragma once
// A full-screen form: a drawing surface of the screen's size, a background colour, its labels
// and timers, and the event handlers that derived forms override.
//
// Life of a form: loaded by the first show (Form_Load runs then, inside the call); shown forms
// stack up, the top one is the active form and receives all input; becoming the active form
// queues Form_Activate, which runs as an event of its own after the current handler returns.
// A newly shown form is painted first (background, then Form_Paint) when its activation comes
// up, just before Form_Activate, so what Form_Activate draws is not lost to that first repaint.
// Hiding keeps the form loaded and its stored image, but not its pixels (showing it again
// repaints them all); unloading hides it, stops its timers, drops its stored image and lets the
// next show load it again.
//
// Painting: drawings on the surface stay on the screen until they are cleared or repainted.
// Invalidated parts (a hidden label, invalidate()) are repainted when the loop has nothing else
// to do, or at once by refresh(): the invalid part goes back to the form's background and
// Form_Paint runs with the surface clipped to it. The form's drawing colour and font are the
// surface's.
//
// Persistent drawing: while the switch is on, everything drawn (cls() and Form_Paint included)
// also goes into the form's stored image. From the first time the switch is turned on, the
// stored image is the form's background: a repaint restores it in the invalid part before
// Form_Paint runs, so a repaint removes only what was drawn while the switch was off. Until
// then the background is the plain background colour.
//
// cls() clears the whole form and then runs Form_Paint at once, unclipped; the whole form is
// valid afterwards (a pending repaint is dropped, so it cannot wipe what is drawn after the
// clear). With the switch on it clears the stored image to the background colour as well, and
// Form_Paint draws into it, so what a form paints for itself (the cancel mark) survives every
// later repaint; with the switch off it goes back to the background as a repaint does.

#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/surface.h"

namespace peilrad {

class EventLoop;
class Label;
class Timer;

class Form {
public:
    Form(EventLoop& loop, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    EventLoop& loop() const { return loop_; }
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

    // The window's title while this form is the active one ("peilrad" when empty).
    std::string caption;

    Rgb backColour() const { return backColour_; }
    // Takes effect at the next clear or repaint (once the stored image is in use, at the next
    // cls() with persistent drawing on).
    void setBackColour(Rgb c) { backColour_ = c; }

    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }

    void load();  // runs Form_Load unless the form is loaded
    void show();  // loads, shows on top of the other forms; returns at once
    // Shows the form on top and runs a nested event loop until it is hidden or unloaded. The
    // activation of the form beneath is queued and runs after this call and its caller return.
    void showModal();
    void hide();
    void unload();

    bool persistentDrawing() const { return surface_.storing(); }
    void setPersistentDrawing(bool on);

    void cls();  // clears the whole form and runs Form_Paint; see above
    // Repaints the whole form now: background, then Form_Paint.
    void refresh();
    void invalidate(const PixelRect& r);
    void invalidateAll();
    const PixelRect& invalidRect() const { return invalid_; }

    const std::vector<Label*>& labels() const { return labels_; }
    const std::vector<Timer*>& timers() const { return timers_; }
    Label* findLabel(std::string_view name) const;
    // The topmost visible label that contains the pixel, or null.
    Label* labelAt(int x, int y) const;

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Paint() {}
    virtual void Form_KeyDown(int keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void Form_KeyUp(int keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void Form_KeyPress(int keyAscii) { (void)keyAscii; }
    // Presses on the form's free surface (not on a visible label); x and y in pixels.
    virtual void Form_MouseDown(int button, int shift, double x, double y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void Form_MouseUp(int button, int shift, double x, double y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}

private:
    friend class EventLoop;
    friend class Label;
    friend class Timer;
    void paintInvalid();
    void paintBackground(const PixelRect& r);

    EventLoop& loop_;
    std::string name_;
    Surface surface_;
    Rgb backColour_{255, 255, 255};
    bool loaded_ = false;
    bool visible_ = false;
    PixelRect invalid_{};
    std::vector<Label*> labels_;
    std::vector<Timer*> timers_;
};

}  // namespace peilrad
