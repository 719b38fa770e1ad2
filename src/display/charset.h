#pragma once
// The character-set file "charset": lines "language code,number".

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text_file.h"

namespace peilrad {

struct Program;

// The number of the first line whose key (the text before its first comma, untrimmed) equals
// `languageCode` without regard to case; 0 when no line does. OverflowError for a number
// outside the 16-bit range.
std::int16_t readCharsetFile(TextFileReader& file, std::string_view languageCode);

// The character-set reader of the start-up: names pathLines(0) & "charset" as the current file
// (and leaves it there) and looks up the language code pathLines(15). A fault is reported with
// the location "moduleB:ReadCharset" and gives nullopt; the caller then cancels the run.
std::optional<std::int16_t> ReadCharset(Program& program);

}  // namespace peilrad
