/*
 * Splits the text at each '\n' into paragraphs, then fills lines greedily, adding one
 * space-separated word at a time while the surface's textWidth of the line stays within `width`.
 */
#include "platform/text_wrap.h"

namespace peilrad {

std::vector<std::string> wrapText(const std::string& text, const Surface& s, int width,
                                  std::size_t maxLines) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // `<=` lets a text ending in '\n' yield a final empty line: "a\n" gives "a" and "".
    while (start <= text.size() && lines.size() < maxLines) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        std::string current;
        std::size_t pos = 0;
        bool first = true;
        while (pos <= para.size()) {
            std::size_t sp = para.find(' ', pos);
            std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
            std::string candidate = first ? word : current + " " + word;
            // The first word of each line is taken unmeasured, so a word wider than `width` still
            // gets a line of its own.
            if (!first && s.textWidth(candidate) > width) {
                lines.push_back(current);
                if (lines.size() == maxLines) return lines;
                current = word;
            } else {
                current = candidate;
            }
            first = false;
            if (sp == std::string::npos) break;
            pos = sp + 1;
        }
        // An empty paragraph still gives one empty line.
        lines.push_back(current);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace peilrad
