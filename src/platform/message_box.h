#pragma once
// The program's message box: a modal box of our own, drawn inside the program's window the same
// way on every backend, so that it can neither fail for want of a desktop message service nor
// open behind a full-screen window. EventLoop::messageBox shows it.
//
// A raised grey frame centred on the screen with a title bar, the text lines (the text breaks
// at its line breaks, and between words where a line would not fit on the screen, or between
// characters in a word that alone is too wide) and a raised OK button. Enter, Space and Escape
// confirm it, and so does a click on the OK button, the control MessageBoxOK. The box lies over
// the active form without touching that form's surface, so the form shows again unchanged when
// the box has gone.

#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "platform/label.h"

namespace peilrad {

// Where the parts of a box lie on the screen, in pixels.
struct MessageBoxLayout {
    PixelRect frame;     // the whole box
    PixelRect titleBar;  // the title's band at the top, inside the frame's edge
    PixelRect ok;        // the OK button
    double textLeft = 0;
    double textTop = 0;
    double lineHeight = 0;
    std::vector<std::string> lines;
};

class MessageBoxForm final : public Form {
public:
    MessageBoxForm(EventLoop& loop, std::string_view title, std::string_view text);

    Label MessageBoxOK;

    const MessageBoxLayout& layout() const { return layout_; }
    bool confirmed() const { return confirmed_; }
    void confirm() { confirmed_ = true; }

    static constexpr Rgb face{192, 192, 192};
    static constexpr Rgb highlight{255, 255, 255};
    static constexpr Rgb shadow{128, 128, 128};
    static constexpr Rgb dark{0, 0, 0};
    static constexpr Rgb titleBack{0, 0, 128};
    static constexpr Rgb titleText{255, 255, 255};
    static constexpr Rgb ink{0, 0, 0};

protected:
    void Form_Paint() override;
    void Form_KeyDown(int keyCode, int shift) override;

private:
    std::string title_;
    MessageBoxLayout layout_;
    bool confirmed_ = false;
};

}  // namespace peilrad
