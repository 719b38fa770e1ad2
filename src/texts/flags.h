#pragma once
// Small helpers shared by the readers and the key handlers: section markers of the task file,
// flag words, bit tests, comma lists and the cancel and continue keys.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "records/launch.h"
#include "texts/exercise_texts.h"

namespace peilrad {

// Reads whole lines until one that starts with n asterisks has been consumed. A line with more
// asterisks also matches. EndOfFileError when no such line is left.
void skipToStars(TextFileReader& file, int n);

// The value of a flag word ("b1100", leftmost digit the highest bit, any character other than
// "1" a zero) or, without the leading b, of a decimal number rounded half to even. Callers store
// it in a 16-bit field, where a value above 32767 is their overflow error.
std::int32_t flagWordValue(std::string_view text);

// True when bit n (0..15) of word is set; bit 15 of a negative word counts as set.
bool bitSet(std::int16_t word, int n);

// Takes the first item, blanks around it removed, off a comma-separated list and leaves the rest
// after the comma in list. std::invalid_argument when list has no comma.
std::string popItem(std::string& list);

// True when keyCode with the modifiers shift (1 Shift, 2 Ctrl, 4 Alt) is the configured cancel
// key (cancelShiftCode 8 Alt or 4 Ctrl, cancelScanCode a PC keyboard scan code).
bool isCancelKey(const LaunchSettings& settings, int keyCode, int shift);

// True when keyCode is one of the decimal key codes of the continue-key list.
bool isContinueKey(const ExerciseTexts& texts, int keyCode);

}  // namespace peilrad
