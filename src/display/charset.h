#pragma once
// The character-set file "charset": lines "language code,number".

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text_file.h"

namespace peilrad {

// The number of the first line whose key (the text before its first comma, untrimmed) equals
// `languageCode` without regard to case; 0 when no line does. OverflowError for a number
// outside the 16-bit range.
std::int16_t readCharsetFile(TextFileReader& file, std::string_view languageCode);

}  // namespace peilrad
