#pragma once
// The texts of the message file that the forms show.

#include <string>

namespace peilrad {

struct ExerciseTexts {
    std::string sampleTitle;        // item 1
    std::string offerQuestion;      // item 2
    std::string yesText;            // item 3
    std::string noText;             // item 4
    std::string sampleEndText;      // item 5
    std::string rightText;          // item 6
    std::string weiterCaption;      // item 73
    std::string continueKeyCodes;   // item 74, comma-separated virtual-key codes
    std::string instrAgainText;     // item 77
    std::string startExerciseText;  // item 78
    std::string yesKey;             // first character of yesText, upper case
    std::string noKey;              // first character of noText, upper case
};

}  // namespace peilrad
