#pragma once
// The instruction screen: the family wordmark and the instruction file "instru" of the exchange
// folder, printed line by line from the top left corner of the design area.

#include <string_view>

#include "platform/surface.h"

namespace peilrad {

struct Program;

// A line of exactly 80 characters 205 (the double horizontal line of the DOS code page),
// compared before the code-page conversion. It is drawn as a rule across the design width.
bool isSeparatorLine(std::string_view oemLine);

// Pixels of space above and below a rule.
inline constexpr double spaceAboveRule = 10;
inline constexpr double spaceBelowRule = 20;

// Draws the wordmark, then the instruction file pathLines(9) & "instru": each separator line as
// a rule in the surface's drawing colour, every other line converted from the DOS code page and
// printed in the surface's current font and colour, one text height below the one before.
// Lines are neither wrapped nor clipped. currentFileName names the file while it is read and
// is empty afterwards.
void ShowInstructions(Program& p, Surface& surface);

}  // namespace peilrad
