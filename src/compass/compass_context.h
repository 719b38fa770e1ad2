#pragma once
// The records the compass drawing works on: the screen metrics and colours it draws with, the
// task's compass positions and mode flags, the compass and figure-interpreter state it keeps, and
// the random source of the swing and the rotation.

#include "compass/compass_state.h"
#include "display/colours.h"
#include "display/metrics.h"
#include "figures/figure_state.h"
#include "platform/random.h"
#include "texts/task_definition.h"

namespace peilrad {

struct CompassContext {
    const ScreenMetrics& metrics;
    const ColourTables& colours;
    const TaskDefinition& task;
    CompassState& compass;
    FigureState& figures;
    RandomSource& random;
};

}  // namespace peilrad
