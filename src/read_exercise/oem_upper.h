#pragma once
// Upper-casing for the read exercise's list initials and typed letters.
//
// Letters typed in the list arrive as virtual-key codes, read as Windows-1252 characters, while
// the direction names come from the suite's DOS code page. toOemUpper upper-cases a typed
// character and then maps the Windows-1252 characters whose byte, read as code page 850, is a
// lower-case letter onto the character whose byte is that letter's capital, so that the result
// compares with initials taken from the names.

#include <string>
#include <string_view>

namespace peilrad {

// Every character that has a capital in the Unicode simple case mapping replaced by it
// (a -> A, ä -> Ä, ƒ -> Ƒ; ß has none and stays). UTF-8 in and out.
std::string upperCase(std::string_view utf8);

// upperCase, then the code page 850 capitals: U+00E1 (850: ß) -> "SS", U+203A (ø) -> U+009D (Ø),
// and so on through fifteen more. An empty text comes back empty. UTF-8 in and out.
std::string toOemUpper(std::string_view utf8);

}  // namespace peilrad
