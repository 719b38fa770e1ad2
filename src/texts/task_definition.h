#pragma once
// The exercise text table and the parameter section of the task file.

#include <array>
#include <cstdint>
#include <string>

namespace peilrad {

struct TaskDefinition {
    // 1-8 the direction names in list order, 9 and 10 the read and set headlines, 11 the
    // wrong-answer message; the colour line sits at lastTextLine + colourLineOffset.
    std::array<std::string, 31> taskLines{};
    std::int16_t lastTextLine = 0;  // 0 when the text section had no end marker

    std::string modeWordText;
    std::int16_t modeWord = 0;
    bool readExercise = false;    // bit 0; clear: the set exercise
    bool noRotation = false;      // bit 1
    bool rotateEachItem = false;  // bit 2; forces needleSetting to -1
    bool randomHousing = false;   // bit 3; forces housingSetting to -1
    bool customStep = false;      // bit 4; set exercise: needleStep is stepValue, else 45
    bool figureOverDial = false;  // bit 5
    bool figureFillFlag = false;  // bit 6
    bool needleSwing = false;     // bit 7

    std::int16_t stepValue = 0;
    std::int16_t needleSetting = 0;   // -1: random
    std::int16_t housingSetting = 0;  // -1: random
    std::int16_t colourLineOffset = 0;
    std::int32_t needleStep = -30000;  // degrees; -30000 in the read exercise (a results field too)

    std::string exerciseHeadline;
    // Design coordinates.
    std::int16_t dialCentreX = 0;
    std::int16_t dialCentreY = 0;
    std::int16_t housingCentreX = 0;
    std::int16_t housingCentreY = 0;
};

}  // namespace peilrad
