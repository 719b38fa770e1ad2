#include "read_exercise/pfeil.h"

namespace peilrad {

void pfeil(Surface& s, const ScreenMetrics& m, double i, double j, Rgb col) {
    auto dx = [&m](double n) { return scaleLenX(m, n); };
    auto dy = [&m](double n) { return scaleLenY(m, n); };
    // Upper half, then lower half, each from the tip back to the shaft's end.
    s.line(i, j, i - dx(10), j - dy(10), col);
    s.lineTo(i - dx(10), j - dy(3), col);
    s.lineTo(i - dx(30), j - dy(3), col);
    s.lineTo(i - dx(30), j + dy(1), col);
    s.line(i, j, i - dx(10), j + dy(10), col);
    s.lineTo(i - dx(10), j + dy(3), col);
    s.lineTo(i - dx(30), j + dy(3), col);
    s.lineTo(i - dx(30), j, col);
}

}  // namespace peilrad
