#include "instructions/instruction_screen.h"

#include <algorithm>
#include <optional>

#include "display/metrics.h"
#include "instructions/wordmark.h"
#include "platform/text_file.h"
#include "run/program.h"

namespace peilrad {

bool isSeparatorLine(std::string_view oemLine) {
    return oemLine.size() == 80 && std::all_of(oemLine.begin(), oemLine.end(),
                                               [](char ch) { return static_cast<unsigned char>(ch) == 205; });
}

void ShowInstructions(Program& p, Surface& s) {
    DrawWordmark(s, p.metrics);
    std::string& fileName = p.settings.currentFileName;
    fileName = p.settings.pathLines[9] + "instru";
    std::optional<TextFileReader> file;
    try {
        file.emplace(p.services.pathOf(fileName).string());
    } catch (const FileOpenError&) {
        // A missing or unreadable instruction file leaves the wordmark alone on the screen.
    }
    const ScreenMetrics& m = p.metrics;
    const double left = scalePosX(m, 0);
    s.moveTo(left, scalePosY(m, 0));
    while (file && !file->eof()) {
        const std::string line = file->readLine();
        if (isSeparatorLine(line)) {
            const double y = s.currentY() + spaceAboveRule;
            s.line(left, y, scalePosX(m, designWidth), y, s.foreColour());
            s.moveTo(left, y + spaceBelowRule);
        } else {
            s.moveTo(left, s.currentY());
            s.print(p.services.toDisplay(line));
        }
    }
    fileName.clear();
}

}  // namespace peilrad
