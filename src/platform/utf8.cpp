/*
 * Converts between UTF-8 and code points; nextCharacter is the one decoder, and decodeUtf8 walks a
 * text with it. encodeUtf8 writes each code point in one to four bytes, and firstCharacter
 * measures a character by its continuation bytes.
 */
#include "platform/utf8.h"

namespace peilrad {

char32_t nextCharacter(std::string_view utf8, std::size_t& at) {
    auto b = static_cast<unsigned char>(utf8[at]);
    // The lead byte gives the count of continuation bytes: 0xxxxxxx none, 110xxxxx one, 1110xxxx
    // two, 11110xxx three; any other lead byte is -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text gives U+FFFD and skips only its lead byte.
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= utf8.size()) {
        ++at;
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        auto cont = static_cast<unsigned char>(utf8[at + k]);
        // Skipping just the lead byte lets the byte that broke the sequence be read again as a
        // lead of its own.
        if ((cont & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();)
        out.push_back(nextCharacter(utf8, i));
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9, for example, gives 0xC3 then 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string firstCharacter(std::string_view utf8) {
    if (utf8.empty()) return {};
    std::size_t n = 1;
    // Counts the bytes of the form 10xxxxxx after the first byte, without checking the first byte.
    while (n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
        ++n;
    return std::string(utf8.substr(0, n));
}

}  // namespace peilrad
