#pragma once
// Decoding the UTF-8 texts of the program: what the code page conversion makes of the suite's
// texts, and what the window system types.

#include <string>
#include <string_view>

namespace peilrad {

// The Unicode characters of a UTF-8 text; an invalid byte gives U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

// The character that starts at byte `at` (< size) of a UTF-8 text, as decodeUtf8 reads it;
// moves `at` past it. For walking a long text without holding all of it decoded.
char32_t nextCharacter(std::string_view utf8, std::size_t& at);

// The UTF-8 form of Unicode characters; a value that is no character (a surrogate, or above
// U+10FFFF) gives U+FFFD.
std::string encodeUtf8(std::u32string_view text);

// The bytes of the first character of a UTF-8 text; empty for an empty text.
std::string firstCharacter(std::string_view utf8);

}  // namespace peilrad
