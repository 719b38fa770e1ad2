#pragma once
// The one owner of the process-wide records. main makes one; every test makes its own, so no
// test sees another's state.

#include "compass/compass_context.h"
#include "compass/compass_state.h"
#include "display/colours.h"
#include "display/metrics.h"
#include "figures/figure_state.h"
#include "instructions/instruction_screen.h"
#include "platform/random.h"
#include "records/launch.h"
#include "records/run_results.h"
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

// The records the compass drawing works on.
inline CompassContext compassContext(Program& p) {
    return {p.metrics, p.colours, p.task, p.compass, p.figures, p.random};
}

// The instruction file of the exchange folder and the conversion of its lines.
inline InstructionSource instructionSource(const Program& p) {
    return {p.services.pathOf(p.settings.pathLines[9] + "instru"),
            [&p](std::string_view t) { return p.services.toDisplay(t); }};
}

}  // namespace peilrad
