#pragma once
// The result fields that the exercises fill and the results file reports, with their start
// values. "Number" fields are doubles: a whole value is written without a fraction, as the
// integer it was stored as.

#include <cstdint>
#include <string>

namespace peilrad {

struct RunResults {
    double meanError = -999;
    double meanErrorFirstHalf = -999;
    double meanErrorSecondHalf = -999;
    double meanTime = -999;       // seconds per item, at most 9999
    double meanTimeRight = -999;  // seconds per right answer; -999 without one
    std::int16_t rightCount = -999;
    std::int16_t wrongCount = -999;
    std::int16_t wrongAtHalf = -999;
    double meanTimeFirstHalf = -99999;
    double meanTimeSecondHalf = -99999;
    std::int16_t itemNo = 0;            // the item of the running block
    std::int16_t lastItemAnswered = 0;  // itemNo of the last answered item
    bool samplePhase = false;           // offer open or sample block running
    std::int16_t resultMask = 0;        // set just before the results record is written
    std::int16_t runInfoFlags = 0;  // bit 7 every run, bit 4 sample offered, bit 9 instructions offered again
    std::int16_t userChoiceFlags = 0;  // bit 4 sample accepted, bit 9 instructions asked for again
    std::int16_t reportedOptions = 0;
    double resultConstant = -99999;  // 0.125 in the read exercise
    std::string errorList;           // number texts, each followed by ","
    std::string timeList;

    // Block counters and sums of the exercises.
    std::int16_t halfCount = 0;
    double errorSum = 0;
    double errorSumAtHalf = 0;
    double timeSum = 0;
    double timeAtHalf = 0;
};

}  // namespace peilrad
