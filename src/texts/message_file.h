#pragma once
// The message file "prb": 78 items, the first ten whole lines, the rest fields.

#include "platform/text_file.h"
#include "texts/exercise_texts.h"
#include "texts/task_file.h"

namespace peilrad {

inline constexpr int messageItemCount = 78;

// Reads all 78 items of the open message file into `texts`, converting every item except 43, 44
// and 74 with `toDisplay`, and derives yesKey and noKey. EndOfFileError when items are missing.
void readMessageFile(TextFileReader& file, const TextConversion& toDisplay, ExerciseTexts& texts);

// The first character of a UTF-8 text in upper case (Latin-1 letters included); empty for an
// empty text.
std::string firstLetterUpper(std::string_view text);

}  // namespace peilrad
