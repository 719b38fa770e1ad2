#pragma once
// The one owner of the process-wide records. main makes one; every test makes its own, so no
// test sees another's state.

#include "display/colours.h"
#include "run/launch.h"
#include "texts/exercise_texts.h"

namespace peilrad {

struct Program {
    LaunchContext launch;
    LaunchSettings settings;
    ExerciseTexts texts;
    ColourTables colours;
};

}  // namespace peilrad
