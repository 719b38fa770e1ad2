#pragma once
// "R.DAT", the one file the menu program reads back: the results record after a completed
// block or the cancel record on every other way out.

#include <string>

#include "run/program.h"

namespace peilrad {

// The records as they go into the file, lines ended by CR LF.
std::string resultsRecordText(const RunResults& results, const TaskDefinition& task);
std::string cancelRecordText(const RunResults& results, const TaskDefinition& task);

// Sets resultMask, writes the results record and leaves itemNo at the number of items done.
// Throws RunError when the file cannot be written.
void writeResults(Program& program);

// Zeroes lastItemAnswered while the sample phase is on, writes the cancel record, then starts
// the cancel sound. Throws RunError when the file cannot be written.
void writeCancel(Program& program);

// The menu program reads R.DAT after the run as this run's record, so a record of an earlier run
// must not outlive a run that cannot write its own: it is removed (or, where the folder cannot
// be changed, emptied) as soon as the exchange folder is known, and again after a failed write.
// False when an older record still stands (a read-only device).
bool removeStaleRecord(const Program& program);

// Replaces `path` with `text` so that a reader sees the old file or the whole new one: the text
// goes to a new temporary file of its own in the same folder, which is then renamed. Throws
// RunError.
void replaceFile(const std::filesystem::path& path, const std::string& text);

}  // namespace peilrad
