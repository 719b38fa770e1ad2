#include "platform/message_box.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/text_wrap.h"

namespace peilrad {

namespace {

// The system font of dialogs, and its bold cut for the title.
const FontSpec textFont{"MS Sans Serif", 8.25, false, 0};
const FontSpec titleFont{"MS Sans Serif", 8.25, true, 0};

// Sizes below are pixels at 96 dots per inch, scaled with the screen's dpi.
int scaled(double px, int dpi) {
    return static_cast<int>(roundHalfEven(px * dpi / 96.0));
}

// A raised edge one pixel wide around r: `light` on the top and left, `dark` on the bottom and right.
void bevel(Surface& s, const PixelRect& r, Rgb light, Rgb dark) {
    s.fillBox(r.left, r.top, r.right - 1, r.top, light);
    s.fillBox(r.left, r.top, r.left, r.bottom - 1, light);
    s.fillBox(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, dark);
    s.fillBox(r.right - 1, r.top, r.right - 1, r.bottom - 1, dark);
}

PixelRect inset(const PixelRect& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// A line that is still too wide has no blank to break at, typically a file name: it breaks
// between characters, so that the box never grows past the screen and pushes its title and its
// other lines off the left edge.
std::vector<std::string> breakWideLines(const std::vector<std::string>& lines, const Surface& s, int width,
                                        std::size_t maxLines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (out.size() >= maxLines) break;
        std::string piece;
        for (std::size_t at = 0; at < line.size();) {
            std::size_t n = 1;
            while (at + n < line.size() && (static_cast<unsigned char>(line[at + n]) & 0xC0) == 0x80)
                ++n;
            std::string longer = piece + line.substr(at, n);
            if (!piece.empty() && s.textWidth(longer) > width) {
                out.push_back(piece);
                if (out.size() == maxLines) return out;
                piece = line.substr(at, n);
            } else {
                piece = std::move(longer);
            }
            at += n;
        }
        out.push_back(piece);
    }
    return out;
}

}  // namespace

MessageBoxForm::MessageBoxForm(EventLoop& loop, std::string_view title, std::string_view text)
    : Form(loop, "MessageBox"), MessageBoxOK(*this, "MessageBoxOK"), title_(title) {
    setBackColour(face);
    Surface& s = surface();
    const int dpi = s.dpi();
    const int edge = 3, pad = scaled(12, dpi), titleHeight = scaled(18, dpi);
    const int okWidth = scaled(75, dpi), okHeight = scaled(23, dpi);
    const int screenW = s.width(), screenH = s.height();

    s.setFont(titleFont);
    const int titleWidth = static_cast<int>(std::ceil(s.textWidth(title_))) + scaled(8, dpi);
    s.setFont(textFont);
    // Lines too wide for the screen break between words. A text of more lines than the screen
    // holds (a file name of a megabyte from a broken settings file) keeps only those that fit;
    // the error log has all of it.
    const int widest = std::max(1, screenW * 7 / 8 - 2 * (edge + pad));
    layout_.lineHeight = s.textHeight("Ag");
    const int chrome = 2 * edge + titleHeight + 3 * pad + okHeight;
    const auto fitting = static_cast<std::size_t>(
        std::max(1.0, std::floor((screenH - chrome) / std::max(1.0, layout_.lineHeight))));
    layout_.lines = breakWideLines(wrapText(std::string(text), s, widest, fitting), s, widest, fitting);
    int textWidth = 0;
    for (const std::string& line : layout_.lines)
        textWidth = std::max(textWidth, static_cast<int>(std::ceil(s.textWidth(line))));

    const int inner = std::max({textWidth, titleWidth, okWidth, scaled(160, dpi)});
    const int width = inner + 2 * (edge + pad);
    const int height =
        edge + titleHeight + pad +
        static_cast<int>(std::ceil(layout_.lineHeight * static_cast<double>(layout_.lines.size()))) + pad +
        okHeight + pad + edge;
    const int left = (screenW - width) / 2, top = std::max(0, (screenH - height) / 2);
    layout_.frame = {left, top, left + width, top + height};
    layout_.titleBar = {left + edge, top + edge, left + width - edge, top + edge + titleHeight};
    layout_.textLeft = left + edge + pad;
    layout_.textTop = layout_.titleBar.bottom + pad;
    const int okLeft = left + (width - okWidth) / 2, okTop = top + height - edge - pad - okHeight;
    layout_.ok = {okLeft, okTop, okLeft + okWidth, okTop + okHeight};

    MessageBoxOK.left = okLeft;
    MessageBoxOK.top = okTop;
    MessageBoxOK.width = okWidth;
    MessageBoxOK.height = okHeight;
    MessageBoxOK.transparent = true;  // the button is painted on the surface
    MessageBoxOK.onClick = [this] { confirm(); };
}

void MessageBoxForm::Form_Paint() {
    Surface& s = surface();
    const MessageBoxLayout& l = layout_;
    s.fillBox(l.frame.left, l.frame.top, l.frame.right - 1, l.frame.bottom - 1, face);
    bevel(s, l.frame, face, dark);
    bevel(s, inset(l.frame, 1), highlight, shadow);

    s.fillBox(l.titleBar.left, l.titleBar.top, l.titleBar.right - 1, l.titleBar.bottom - 1, titleBack);
    s.setFont(titleFont);
    s.setForeColour(titleText);
    const PixelRect outerClip = s.clip();
    s.setClip({std::max(outerClip.left, l.titleBar.left), std::max(outerClip.top, l.titleBar.top),
               std::min(outerClip.right, l.titleBar.right), std::min(outerClip.bottom, l.titleBar.bottom)});
    s.moveTo(l.titleBar.left + scaled(4, s.dpi()),
             std::floor(l.titleBar.top + (l.titleBar.bottom - l.titleBar.top - s.textHeight(title_)) / 2));
    s.print(title_);
    s.setClip(outerClip);

    s.setFont(textFont);
    s.setForeColour(ink);
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        s.moveTo(l.textLeft, l.textTop + l.lineHeight * static_cast<double>(i));
        s.print(l.lines[i]);
    }

    // The default button: a dark outline around a raised face.
    s.box(l.ok.left, l.ok.top, l.ok.right - 1, l.ok.bottom - 1, dark);
    bevel(s, inset(l.ok, 1), highlight, shadow);
    const double okWidth = s.textWidth("OK");
    s.moveTo(std::floor(l.ok.left + (l.ok.right - l.ok.left - okWidth) / 2),
             std::floor(l.ok.top + (l.ok.bottom - l.ok.top - s.textHeight("OK")) / 2));
    s.print("OK");
}

void MessageBoxForm::Form_KeyDown(int keyCode, int) {
    if (keyCode == vk::enter || keyCode == vk::space || keyCode == vk::escape) confirm();
}

}  // namespace peilrad
