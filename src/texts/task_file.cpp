/*
 * Reads the task file strictly in order: the header up to a "**" line, then up to 31 text fields
 * ending at a "**" field. Next comes the parameter section of levelNo, found by skipping one "***"
 * marker for each level after the first and then a "*" line. It reads the mode word and four
 * 16-bit values, derives the flags and their forcing rules, and then reads the compass centres or
 * falls back to defaults. colourLine later indexes the text table through lastTextLine.
 */
#include "texts/task_file.h"

#include "platform/numbers.h"
#include "platform/run_error.h"
#include "texts/flags.h"

namespace peilrad {

void setModeFlags(TaskDefinition& t) {
    t.readExercise = bitSet(t.modeWord, 0);
    t.noRotation = bitSet(t.modeWord, 1);
    t.rotateEachItem = bitSet(t.modeWord, 2);
    t.randomHousing = bitSet(t.modeWord, 3);
    t.customStep = bitSet(t.modeWord, 4);
    t.figureOverDial = bitSet(t.modeWord, 5);
    t.figureFillFlag = bitSet(t.modeWord, 6);
    t.needleSwing = bitSet(t.modeWord, 7);
}

void readTaskFile(TextFileReader& file, std::int16_t levelNo, const TextConversion& toDisplay,
                  TaskDefinition& t) {
    skipToStars(file, 2);  // the free header

    for (std::size_t i = 0; i < t.taskLines.size(); ++i) {
        std::string field = file.readField();
        t.taskLines[i] = toDisplay ? toDisplay(field) : field;
        if (t.taskLines[i].size() >= 2 && t.taskLines[i].starts_with("**")) {
            // The marker field stays in the table. With the marker at index 12, lastTextLine is
            // 11; with the marker first, it is -1. Without a marker in 31 fields, lastTextLine
            // keeps its prior value.
            t.lastTextLine = static_cast<std::int16_t>(static_cast<int>(i) - 1);
            break;
        }
    }

    // Level 1 skips no "***" marker, and level 3 skips two.
    for (int k = 2; k <= levelNo; ++k)
        skipToStars(file, 3);
    skipToStars(file, 1);

    t.modeWordText = file.readField();
    t.stepValue = file.readInt16();
    t.needleSetting = file.readInt16();
    t.housingSetting = file.readInt16();
    t.colourLineOffset = file.readInt16();
    // The mode word is converted only after the four numbers have been read, so a word above 32767
    // throws OverflowError once the whole record has been consumed.
    t.modeWord = toInt16(flagWordValue(t.modeWordText));
    setModeFlags(t);

    t.exerciseHeadline = t.taskLines[9];
    if (!t.readExercise) {
        t.needleStep = t.stepValue;
        t.exerciseHeadline = t.taskLines[10];
    }
    // This runs before the -1 rules below, so a read exercise without rotateEachItem always ends
    // with housingSetting -1.
    if (t.readExercise && !t.rotateEachItem) t.randomHousing = true;
    // For the set exercise this overrides the stepValue assigned above unless customStep is set.
    if (!t.readExercise && !t.customStep) t.needleStep = 45;
    if (t.rotateEachItem) t.needleSetting = -1;
    if (t.randomHousing) t.housingSetting = -1;

    std::string first = file.readField();
    double x = leadingNumber(first);
    // A negative number or a field starting with "*" means the file gives no positions, and the
    // defaults below apply.
    if (x >= 0 && !first.starts_with("*")) {
        t.dialCentreX = toInt16(x);
        t.dialCentreY = file.readInt16();
        if (t.figureOverDial) {
            t.housingCentreX = t.dialCentreX;
            t.housingCentreY = t.dialCentreY;
        } else {
            t.housingCentreX = file.readInt16();
            t.housingCentreY = file.readInt16();
        }
    } else if (t.figureOverDial) {
        t.dialCentreX = t.housingCentreX = 230;
        t.dialCentreY = t.housingCentreY = 240;
    } else {
        t.dialCentreX = 349;
        t.dialCentreY = 310;
        t.housingCentreX = 129;
        t.housingCentreY = 230;
    }
}

const std::string& colourLine(const TaskDefinition& t) {
    // The sum is a 16-bit value like its terms: past 32767 it overflows before it can index.
    const int at = toInt16(t.lastTextLine + t.colourLineOffset);
    if (at < 0 || at >= static_cast<int>(t.taskLines.size()))
        throw RunError(errnum::indexOutOfRange, "Index außerhalb des gültigen Bereichs");
    return t.taskLines[static_cast<std::size_t>(at)];
}

}  // namespace peilrad
