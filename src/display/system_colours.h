#pragma once
// The desktop's colours for raised 3D elements (push buttons, the cancel mark) and for text.
// This platform has no desktop theme to ask, so the classic values stand in for them. They are
// RGB values, not colour numbers of the exercise's colour table.

#include "platform/colour.h"

namespace peilrad {

struct SystemColours {
    Rgb buttonFace{192, 192, 192};
    Rgb buttonHighlight{255, 255, 255};  // also the 3D highlight: one colour on every desktop
    Rgb light3D{223, 223, 223};
    Rgb buttonShadow{128, 128, 128};
    Rgb buttonText{0, 0, 0};
    Rgb windowText{0, 0, 0};  // the text of windows and of plain labels
};

inline constexpr SystemColours systemColours{};

}  // namespace peilrad
