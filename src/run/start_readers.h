#pragma once
// The readers of the start-up with their own fault handling: each names its file as the current
// file (and leaves it there), reads it, and on any fault logs it with its location text. The
// caller then cancels the run.

#include <cstdint>
#include <optional>

#include "run/program.h"

namespace peilrad {

// The message file textFolder & "prb"; faults are reported as "moduleA:prbinput". False after a
// reported fault.
bool prbinput(Program& program);

// The palette file pathLines(0) & "stdvga64" into palette64; faults are reported as
// "ModuleB:readpal64". False after a reported fault.
bool readpal64(Program& program);

// The character-set number of the language code pathLines(15) in pathLines(0) & "charset";
// faults are reported as "moduleB:ReadCharset" and give nullopt.
std::optional<std::int16_t> ReadCharset(Program& program);

}  // namespace peilrad
