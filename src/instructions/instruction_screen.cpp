#include "instructions/instruction_screen.h"

#include <algorithm>
#include <optional>

#include "display/metrics.h"
#include "instructions/wordmark.h"
#include "platform/text_file.h"

namespace peilrad {

bool isSeparatorLine(std::string_view oemLine) {
    return oemLine.size() == 80 && std::all_of(oemLine.begin(), oemLine.end(),
                                               [](char ch) { return static_cast<unsigned char>(ch) == 205; });
}

void ShowInstructions(Surface& s, const ScreenMetrics& m, const InstructionSource& source) {
    DrawWordmark(s, m);
    std::optional<TextFileReader> file;
    try {
        file.emplace(source.file.string());
    } catch (const FileOpenError&) {
        // A missing or unreadable instruction file leaves the wordmark alone on the screen.
    }
    const double left = scalePosX(m, 0);
    s.moveTo(left, scalePosY(m, 0));
    // Lines that start below the clip cannot be seen, and the file may be megabytes long.
    while (file && !file->eof() && s.currentY() < s.clip().bottom) {
        const std::string line = file->readLine();
        if (isSeparatorLine(line)) {
            const double y = s.currentY() + spaceAboveRule;
            s.line(left, y, scalePosX(m, designWidth), y, s.foreColour());
            s.moveTo(left, y + spaceBelowRule);
        } else {
            s.moveTo(left, s.currentY());
            s.print(source.toDisplay ? source.toDisplay(line) : line);
        }
    }
}

}  // namespace peilrad
