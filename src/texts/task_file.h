#pragma once
// The task file: the exercise text table, the parameter section chosen by the level, the mode
// word and the compass positions.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "texts/task_definition.h"

namespace peilrad {

using TextConversion = std::function<std::string(std::string_view)>;

// Reads the open task file into `task`. Only the text section goes through `toDisplay`; the
// parameter records are read as they stand. Throws what the file reader throws, and
// OverflowError for a 16-bit field or a mode word out of range.
void readTaskFile(TextFileReader& file, std::int16_t levelNo, const TextConversion& toDisplay,
                  TaskDefinition& task);

// The mode word's eight flags from its bits 0 to 7, as written in the file (before the forcing
// rules of the reader).
void setModeFlags(TaskDefinition& task);

// The colour line: taskLines(lastTextLine + colourLineOffset). RunError (index out of range)
// when that lies outside the table.
const std::string& colourLine(const TaskDefinition& task);

}  // namespace peilrad
