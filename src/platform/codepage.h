#pragma once
// Texts of the suite's files are stored in an OEM (DOS) code page; the program shows them as
// UTF-8. The error log goes out in the Windows (ANSI) code page that belongs to that OEM page,
// the one the suite's own tools read it in. The conversions are the C library's iconv.

#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace peilrad {

// The code page of Western languages, and of every language whose character set has no page of
// its own here.
inline constexpr std::string_view westernOemCodePage = "850";

// PEILRAD_OEM_CODEPAGE, which fixes the code page of the suite's text files whatever the
// language; nullopt when unset. A number names the DOS code page of that number ("852" is
// CP852); anything else is taken as an iconv name.
std::optional<std::string> fixedOemCodePage(const Environment& env);

// The OEM code page of a language by the font character-set number that the charset file gives
// it: 238 Central European 852, 204 Cyrillic 866, 161 Greek 737, 162 Turkish 857, 186 Baltic 775,
// everything else (0 and 1 Western among them) 850.
std::string oemCodePageOfCharset(int charsetNo);

// The Windows code page paired with an OEM code page ("852" -> "1250"; "CP866" or "IBM866" ->
// "1251"); "1252" for the Western pages and for any page it does not know.
std::string ansiCodePageOf(std::string_view oemCodePage);

// Converts OEM bytes to UTF-8. A byte that the code page does not define becomes U+FFFD.
// Throws std::runtime_error when iconv does not know the code page.
std::string oemToUtf8(std::string_view bytes, std::string_view codePage = westernOemCodePage);

// Converts UTF-8 to a code page, one byte a character. A character the page lacks becomes "?".
// Bytes that are no UTF-8 pass unchanged: they are the suite's own, taken from its files as they
// stand. Throws std::runtime_error when iconv does not know the code page.
std::string utf8ToCodePage(std::string_view utf8, std::string_view codePage);

// The byte (0..255) that stands for Unicode character c in a one-byte code page, or -1 when the
// page has no such character (or needs more than one byte for it). Throws std::runtime_error when
// iconv does not know the code page.
int charCodeIn(char32_t c, std::string_view codePage);

}  // namespace peilrad
