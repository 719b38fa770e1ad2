#include "read_exercise/oem_upper.h"

#include <array>
#include <cwctype>
#include <utility>

#include <locale.h>

#include "display/values.h"
#include "platform/utf8.h"

namespace peilrad {

namespace {

// The C library's Unicode case table; the process locale stays "C", so it is asked explicitly.
char32_t simpleUpper(char32_t c) {
    static const locale_t utf8Locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (utf8Locale) return static_cast<char32_t>(::towupper_l(static_cast<wint_t>(c), utf8Locale));
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}

// Find and replacement, applied in this order. The find characters are Windows-1252 characters
// whose byte is a lower-case letter of code page 850; the replacement's byte is its capital.
// The finds of the first and sixth rows, á and ƒ, are lower-case letters themselves and have
// become Á and Ƒ before the table is reached: those two rows never match.
constexpr std::array<std::pair<std::u32string_view, std::u32string_view>, 17> oemCapitals{{
    {U"\u00E1", U"SS"},      // ß
    {U"\u203A", U"\u009D"},  // ø -> Ø
    {U"\u2018", U"\u2019"},  // æ -> Æ
    {U"\u00A0", U"\u00B5"},  // á -> Á
    {U"\u2026", U"\u00B7"},  // à -> À
    {U"\u0192", U"\u00B6"},  // â -> Â
    {U"\u0160", U"\u00D4"},  // è -> È
    {U"\u02C6", U"\u00D2"},  // ê -> Ê
    {U"\u00A1", U"\u00D6"},  // í -> Í
    {U"\u008D", U"\u00DE"},  // ì -> Ì
    {U"\u0152", U"\u00D7"},  // î -> Î
    {U"\u00A2", U"\u00E0"},  // ó -> Ó
    {U"\u2022", U"\u00E3"},  // ò -> Ò
    {U"\u201C", U"\u00E2"},  // ô -> Ô
    {U"\u00A3", U"\u00E9"},  // ú -> Ú
    {U"\u2014", U"\u00EB"},  // ù -> Ù
    {U"\u2013", U"\u00EA"},  // û -> Û
}};

}  // namespace

std::string upperCase(std::string_view utf8) {
    std::u32string text = decodeUtf8(utf8);
    for (char32_t& c : text)
        c = simpleUpper(c);
    return encodeUtf8(text);
}

std::string toOemUpper(std::string_view utf8) {
    if (utf8.empty()) return {};
    std::string text = upperCase(utf8);
    for (const auto& [find, replacement] : oemCapitals)
        text = replaceAll(text, encodeUtf8(find), encodeUtf8(replacement));
    return text;
}

}  // namespace peilrad
