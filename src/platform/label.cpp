/*
 * Each label adds itself to its form's label list on construction and takes itself out again on
 * destruction, also telling the form's event loop. Drawing starts from the rounded pixel rectangle
 * and fills the back colour unless the label is transparent. It then draws the optional one-pixel
 * border and strips mnemonic marks from the caption. Finally it wraps the caption only as far as
 * the visible lines need and prints each line with its alignment, clipped to the inner area.
 */
#include "platform/label.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/numbers.h"
#include "platform/text_wrap.h"

namespace peilrad {

Label::Label(Form& form, std::string name) : form_(form), name_(std::move(name)) {
    form_.labels_.push_back(this);
}

Label::~Label() {
    std::erase(form_.labels_, this);
    form_.loop().forgetLabel(this);
}

void Label::setVisible(bool v) {
    // Only a change from shown to hidden invalidates; showing again needs nothing here, because
    // visible labels are drawn over the surface when the screen is composed.
    if (visible_ && !v) form_.invalidate(pixelRect());
    visible_ = v;
}

PixelRect Label::pixelRect() const {
    int l = static_cast<int>(roundHalfEven(left));
    int t = static_cast<int>(roundHalfEven(top));
    int w = static_cast<int>(roundHalfEven(width));
    int h = static_cast<int>(roundHalfEven(height));
    // A negative size gives an empty rectangle rather than an inverted one. For example, left 10.5
    // and width 20.5 round to 10 and 20, which gives 10 to 30.
    return {l, t, l + std::max(0, w), t + std::max(0, h)};
}

std::string displayedCaption(const std::string& caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" is dropped, and "&&" yields one "&". So "Save && &Quit" becomes "Save &
        // Quit", and a trailing "&" is dropped too.
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out.push_back('&');
                ++i;
            }
            continue;
        }
        out.push_back(caption[i]);
    }
    return out;
}

void drawLabel(const Label& label, Surface& screen) {
    PixelRect r = label.pixelRect();
    if (r.empty()) return;
    screen.setClip(r);
    // Fill and border end at right-1 and bottom-1, because the rectangle's right and bottom edges
    // lie outside it.
    if (!label.transparent) screen.fillBox(r.left, r.top, r.right - 1, r.bottom - 1, label.backColour);
    PixelRect inner = r;
    if (label.border == LabelBorder::FixedSingle) {
        // One dark line; the text area shrinks by it on every side.
        screen.box(r.left, r.top, r.right - 1, r.bottom - 1, Rgb{0, 0, 0});
        inner = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    std::string text = displayedCaption(label.caption);
    if (!text.empty() && !inner.empty()) {
        screen.setClip(inner);
        screen.setFont(label.font);
        screen.setForeColour(label.foreColour);
        const int innerWidth = inner.right - inner.left;
        const double lineHeight = screen.textHeight(text);
        double y = inner.top;
        // A caption may be a whole megabyte of a suite file; only the lines that fit are wrapped.
        const auto visibleLines = static_cast<std::size_t>(
            std::max(1.0, std::ceil((inner.bottom - inner.top) / std::max(1.0, lineHeight))));
        for (const std::string& line : wrapText(text, screen, innerWidth, visibleLines)) {
            if (y >= inner.bottom) break;
            double w = screen.textWidth(line);
            double x = inner.left;
            if (label.alignment == Alignment::Right) x = inner.right - w;
            // Centring floors the offset: an inner width of 100 and a line width of 41 put the
            // line at x = inner.left + 29.
            if (label.alignment == Alignment::Center) x = inner.left + std::floor((innerWidth - w) / 2);
            screen.moveTo(x, y);
            screen.print(line);
            y += lineHeight;
        }
    }
    screen.resetClip();
}

}  // namespace peilrad
