#pragma once
// Texts of the suite's files are stored in an OEM (DOS) code page; the program shows them as
// UTF-8. The conversion is the C library's iconv.

#include <string>
#include <string_view>

#include "platform/environment.h"

namespace peilrad {

// The code page of the suite's text files: PEILRAD_OEM_CODEPAGE, default "850". A number names
// the DOS code page of that number ("850" is CP850); anything else is taken as an iconv name.
std::string oemCodePage(const Environment& env);

// Converts OEM bytes to UTF-8. A byte that the code page does not define becomes U+FFFD.
// Throws std::runtime_error when iconv does not know the code page.
std::string oemToUtf8(std::string_view bytes, std::string_view codePage = "850");

}  // namespace peilrad
