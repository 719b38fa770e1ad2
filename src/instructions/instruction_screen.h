#pragma once
// The instruction screen: the family wordmark and the instruction file "instru" of the exchange
// folder, printed line by line from the top left corner of the design area.

#include <filesystem>
#include <string_view>

#include "display/metrics.h"
#include "platform/surface.h"
#include "texts/task_file.h"

namespace peilrad {

// A line of exactly 80 characters 205 (the double horizontal line of the DOS code page),
// compared before the code-page conversion. It is drawn as a rule across the design width.
bool isSeparatorLine(std::string_view oemLine);

// Pixels of space above and below a rule.
inline constexpr double spaceAboveRule = 10;
inline constexpr double spaceBelowRule = 20;

// Where the instruction screen comes from: the file "instru" of the exchange folder as a path
// of this system, and the conversion of its DOS code-page lines for display.
struct InstructionSource {
    std::filesystem::path file;
    TextConversion toDisplay;
};

// Draws the wordmark, then the instruction file: each separator line as a rule in the surface's
// drawing colour, every other line converted from the DOS code page and printed in the
// surface's current font and colour, one text height below the one before. Lines are neither
// wrapped nor clipped: only the surface's clip limits them, and reading stops at its bottom.
// A missing or unreadable file, or one that is no regular file, leaves the wordmark alone on
// the screen, as the instruction file was never required.
void ShowInstructions(Surface& surface, const ScreenMetrics& metrics, const InstructionSource& source);

}  // namespace peilrad
