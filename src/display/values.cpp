/*
 * replaceAll copies text one character at a time, puts replacement in for each match of find and
 * jumps past that match.
 */
#include "display/values.h"

namespace peilrad {

std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t p = 0;
    while (p + find.size() <= text.size()) {
        if (text.compare(p, find.size(), find) == 0) {
            result += replacement;
            p += find.size();
        } else {
            result += text[p];
            ++p;
        }
    }
    // This is the tail shorter than find: "aXa" with find "aX" leaves "a" to append here.
    result += text.substr(p);
    return result;
}

}  // namespace peilrad
