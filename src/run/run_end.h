#pragma once
// The ways a run ends after its start: with the cancel record (the cancel key or mark on any
// form, a close request of the window system, a stop signal, a fault) or with the results record
// after the main block. Either record is written before the program ends; one that cannot be
// written is reported on standard error and in the error log, any older R.DAT is cleared away,
// and the run ends with the fault status.
//
// Exit status, the same for every way: 0 when the record is written and the trainee or the
// window system ended the run (results, cancel key, cancel mark, window close, end of a headless
// script); 128 + the signal's number when a stop signal ended it (the status a shell shows for a
// death by that signal, yet the record stands); faultExitStatus (3) when a fault ended it or its
// record could not be written.

#include <string_view>

#include "platform/event_loop.h"
#include "run/program.h"

namespace peilrad {

// The cancel key or the cancel mark: the trainee is there, so a record that cannot be written
// is also shown in the message box.
[[noreturn]] void cancelAndEnd(Program& program, EventLoop& loop);

// A close request of the window system or a stop signal (loop.closeSignal()): cancel record,
// and no box, since nobody may be there to confirm it.
[[noreturn]] void closeAndEnd(Program& program, EventLoop& loop);

// Sets resultMask and writes the results record; the result fields must be computed.
[[noreturn]] void resultsAndEnd(Program& program, EventLoop& loop);

// Writes the cancel record; when it cannot be written, says so on standard error and in the
// error log (with the box only when `box`) and clears an older R.DAT away. True when written.
bool writeCancelOrReport(Program& program, bool box);

}  // namespace peilrad
