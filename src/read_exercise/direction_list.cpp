#include "read_exercise/direction_list.h"

#include <cmath>

#include "display/values.h"
#include "platform/numbers.h"
#include "platform/utf8.h"
#include "read_exercise/oem_upper.h"

namespace peilrad {

namespace {

// Stands for the initial of a blank name: a noncharacter, which no key code gives.
constexpr char32_t noInitial = 0xFFFF;

int rounded(double v) {
    return static_cast<int>(roundHalfEven(v));
}

}  // namespace

RowOutline rowOutline(const DirectionList& l, const ScreenMetrics& m, int k) {
    const double left = scalePosX(m, l.listLeft);
    return {left, scalePosY(m, l.listTop + (k - 1) * l.rowHeight), left + l.rlen,
            scalePosY(m, l.listTop + k * l.rowHeight)};
}

std::int16_t rowFrameWidth(const DirectionList& l, const ScreenMetrics& m) {
    return toInt16(minOf(scaleLenX(m, 20) + l.widestName, scaleLenX(m, 638 - l.listLeft)));
}

std::int16_t entryAt(const DirectionList& l, const ScreenMetrics& m, std::int16_t x, std::int16_t y) {
    const double top = scalePosY(m, l.listTop);
    const double left = scalePosX(m, l.listLeft);
    if (!(top < y && y < scalePosY(m, l.listTop + l.rowCount * l.rowHeight))) return 0;
    if (!(left < x && x < left + l.rlen)) return 0;
    // Integer division of the rounded operands, as the row is found from whole pixels. A row
    // height that rounds down (52.5 -> 52 on a 700-pixel area) would put the bottom strip of
    // the last row into a ninth entry: it stays in the last one.
    const int row = rounded(y - top) / rounded(scaleLenY(m, l.rowHeight));
    return toInt16(minOf(row + 1, static_cast<int>(l.rowCount)));
}

std::u32string initialsOf(const std::string* names, int count) {
    std::u32string out;
    for (int k = 0; k < count; ++k) {
        const std::string& name = names[k];
        const std::size_t first = name.find_first_not_of(' ');
        if (first == std::string::npos) {
            out += noInitial;
            continue;
        }
        const std::u32string capital = decodeUtf8(upperCase(firstCharacter(name.substr(first))));
        out += capital.empty() ? noInitial : capital[0];
    }
    return out;
}

std::int16_t entryByInitial(const DirectionList& l, std::u32string_view letter) {
    if (letter.empty()) return 0;
    std::size_t p = std::u32string::npos;
    if (l.selectedEntry < l.rowCount) p = l.initials.find(letter, static_cast<std::size_t>(l.selectedEntry));
    if (p == std::u32string::npos) p = l.initials.find(letter);
    return p == std::u32string::npos ? 0 : toInt16(static_cast<double>(p) + 1);
}

}  // namespace peilrad
