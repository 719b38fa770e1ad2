#pragma once
// A label of a form: a rectangle with a caption that is drawn over the form's surface whenever
// the screen is composed, and that takes mouse presses. Labels are members of their form and
// register with it on construction; later labels lie on top of earlier ones.

#include <functional>
#include <string>

#include "platform/colour.h"
#include "platform/font_engine.h"
#include "platform/surface.h"

namespace peilrad {

class Form;

enum class Alignment { Left, Right, Center };
enum class LabelBorder { None, FixedSingle };

// A mouse press or release on a control; x and y are relative to the control's top left corner.
struct MouseEvent {
    int button = 0;  // mousebutton bits
    int shift = 0;   // keymod bits
    double x = 0.0;
    double y = 0.0;
};

class Label {
public:
    Label(Form& form, std::string name);
    ~Label();
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    const std::string& name() const { return name_; }
    Form& form() const { return form_; }

    // Position and size in screen pixels; they may be fractional (scaled design units) and are
    // rounded half to even when drawn.
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::string caption;  // UTF-8; a single "&" marks a mnemonic and is not drawn, "&&" draws "&"
    Alignment alignment = Alignment::Left;
    LabelBorder border = LabelBorder::None;
    Rgb foreColour{0, 0, 0};
    Rgb backColour{192, 192, 192};  // the classic button face
    FontSpec font{"MS Sans Serif", 8.25, false, 0};
    bool transparent = false;  // a transparent label shows the surface under it

    bool visible() const { return visible_; }
    // Hiding invalidates the label's rectangle: the surface there returns to the form's
    // background and the form's paint handler redraws it, clipped to that rectangle.
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    PixelRect pixelRect() const;

    std::function<void()> onClick;
    std::function<void()> onDblClick;  // replaces the second press of a double click
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(const MouseEvent&)> onMouseUp;

private:
    Form& form_;
    std::string name_;
    bool visible_ = true;
};

// The caption as drawn: mnemonic marks removed.
std::string displayedCaption(const std::string& caption);

// Draws a visible label over `screen`: back colour unless transparent, border, and the caption
// word-wrapped to the label's width, clipped to its rectangle.
void drawLabel(const Label& label, Surface& screen);

}  // namespace peilrad
