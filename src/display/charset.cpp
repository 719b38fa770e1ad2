/*
 * Finds a language's character-set number by reading the charset file line by line until a key
 * matches.
 */
#include "display/charset.h"

#include <algorithm>
#include <cctype>

#include "platform/numbers.h"

namespace peilrad {

std::int16_t readCharsetFile(TextFileReader& file, std::string_view languageCode) {
    auto sameNoCase = [](std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) {
            return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
        });
    };
    while (!file.eof()) {
        std::string line = file.readLine();
        // Only the first comma splits the line, and a line with no comma is skipped. The text
        // after the comma goes through leadingNumber and then toInt16.
        std::size_t comma = line.find(',');
        if (comma != std::string::npos && sameNoCase(std::string_view(line).substr(0, comma), languageCode))
            return toInt16(leadingNumber(std::string_view(line).substr(comma + 1)));
    }
    // Reaching the end of the file without a match gives 0.
    return 0;
}

}  // namespace peilrad
