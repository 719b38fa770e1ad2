#pragma once
// Standard error as a module started by a menu program meets it: perhaps closed, perhaps a pipe
// that nobody reads any more, perhaps a full one. A message must never cost the run its record,
// so nothing here waits on standard error or lets it end the process.

#include <string_view>

namespace peilrad {

// Call first in main. Opens /dev/null on whichever of descriptors 0-2 is closed, so that no file
// the program opens later (the X connection, say) becomes standard error; ignores SIGPIPE, so
// that a write to a pipe whose reader is gone fails instead of ending the process; and makes a
// standard error that is a pipe non-blocking for this process alone, so that no library's
// warning waits on a full one.
void secureStandardStreams();

// Writes `text` to standard error as far as it goes without waiting: what a full pipe or a
// stopped terminal does not take at once is dropped, and so is a failed write.
void writeStderr(std::string_view text);

}  // namespace peilrad
