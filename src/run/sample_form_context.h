#pragma once
// EProbe's view of the run: the records of Program that the sample-phase screen works on, and
// the cancel that every form's cancel key and mark lead to.

#include "instructions/sample_form.h"
#include "platform/event_loop.h"
#include "run/program.h"
#include "run/run_end.h"

namespace peilrad {

inline SampleFormContext sampleFormContext(Program& p, EventLoop& loop) {
    return {p.settings,
            p.texts,
            p.metrics,
            p.colours,
            p.charsetNo,
            p.results,
            [&p] { return instructionSource(p); },
            [&p, &loop] { cancelAndEnd(p, loop); }};
}

}  // namespace peilrad
