#pragma once
// The one owner of the process-wide records. main makes one; every test makes its own, so no
// test sees another's state.

#include "compass/compass_state.h"
#include "display/colours.h"
#include "display/metrics.h"
#include "figures/figure_state.h"
#include "platform/random.h"
#include "run/launch.h"
#include "run/run_results.h"
#include "run/run_services.h"
#include "texts/exercise_texts.h"
#include "texts/task_definition.h"

namespace peilrad {

struct Program {
    LaunchContext launch;
    LaunchSettings settings;
    ExerciseTexts texts;
    ColourTables colours;
    ScreenMetrics metrics;
    FigureState figures;
    CompassState compass;
    TaskDefinition task;
    RunResults results;
    int charsetNo = 0;  // the character set of every font; from the charset file
    RandomSource random;
    RunServices services;
};

}  // namespace peilrad
