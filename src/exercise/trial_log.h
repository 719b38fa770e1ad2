#pragma once
// The trial log: with PEILRAD_TRIALS set, every answered item appends one CSV row, with a header
// row when the file is new. Each row is appended and the file closed at once, so that a run that
// is cancelled or killed keeps the rows it had.

#include <filesystem>
#include <string>

namespace peilrad {

struct TrialRow {
    bool sample = false;  // the sample block, else the main block
    int item = 0;
    bool readExercise = true;
    int rotation = 0;
    int needleIndex = 0;
    int housingIndex = 0;  // the set exercise: the index the housing started at
    int answerIndex = 0;
    int targetDirection = -1;  // the set exercise only; -1 leaves the column empty
    int response = 0;          // the list entry 1-8, or the housing direction set
    int errorDeg = 0;
    float timeS = 0;
};

inline constexpr const char* trialLogHeader =
    "block,item,exercise,rotation,needle_index,housing_index,answer_index,target_direction,response,"
    "error_deg,time_s";

std::string trialRowText(const TrialRow& row);

// Appends the row (and the header first when the file is empty or new). False when the file
// cannot be written or is not a regular file (a link, a FIFO, a device), without ever waiting for
// it; the run goes on, since the log is for the supervisor's analysis only.
bool appendTrialRow(const std::filesystem::path& file, const TrialRow& row);

}  // namespace peilrad
