#pragma once
// The two ways a run ends after its start: with the cancel record (the cancel key or mark on any
// form, a close request) or with the results record after the main block. Either record is
// written before the program ends; one that cannot be written is logged and the run ends with
// the fault status.

#include "platform/event_loop.h"
#include "run/program.h"

namespace peilrad {

[[noreturn]] void cancelAndEnd(Program& program, EventLoop& loop);

// Sets resultMask and writes the results record; the result fields must be computed.
[[noreturn]] void resultsAndEnd(Program& program, EventLoop& loop);

}  // namespace peilrad
