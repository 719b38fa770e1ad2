#include "acceptance/check/record_match.h"

#include <cctype>
#include <cstdlib>

namespace peilrad::acceptance {

namespace {

// Line ends and other control characters made visible, so that a failure shows a lost CR.
std::string visible(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\x" + std::to_string(static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

RecordMatch matchRecord(const std::string& actual, const std::string& expected) {
    RecordMatch m;
    std::size_t a = 0, e = 0;
    const auto fail = [&](const std::string& what) {
        m.why = what + " at byte " + std::to_string(a) + "\n  expected: " + visible(expected) +
                "\n  actual:   " + visible(actual);
        return m;
    };
    while (e < expected.size()) {
        if (expected.compare(e, 3, "{t}") == 0) {
            // A time as the program writes it: digits with at most one point, no sign, no
            // exponent (".75" and "12.5" but not "-1" or "1E+04").
            const std::size_t start = a;
            bool point = false;
            int digits = 0;
            while (a < actual.size() &&
                   (std::isdigit(static_cast<unsigned char>(actual[a])) || (actual[a] == '.' && !point))) {
                point = point || actual[a] == '.';
                digits += actual[a] != '.';
                ++a;
            }
            if (digits == 0) return fail("no time");
            m.times.push_back(std::strtod(actual.substr(start, a - start).c_str(), nullptr));
            e += 3;
        } else {
            if (a >= actual.size() || actual[a] != expected[e]) return fail("differs");
            ++a;
            ++e;
        }
    }
    if (a != actual.size()) return fail("more than expected");
    m.ok = true;
    return m;
}

}  // namespace peilrad::acceptance
