#include "run/run_end.h"

#include <cstdio>

#include "run/error_log.h"
#include "run/results_file.h"
#include "run/startup.h"

namespace peilrad {

namespace {

// The record could not be written: the error log and standard error say so, and the status
// tells the menu program that the run did not end as it should.
[[noreturn]] void endAfterWriteFault(Program& p, EventLoop& loop, const char* record) {
    std::fprintf(stderr, "%s: %s nicht geschrieben: %s\n", p.services.programName.c_str(), record,
                 p.settings.currentFileName.c_str());
    logCurrentError(p, "R.DAT");
    loop.endProgram(faultExitStatus);
}

}  // namespace

void cancelAndEnd(Program& p, EventLoop& loop) {
    try {
        writeCancel(p);
    } catch (const std::exception&) {
        endAfterWriteFault(p, loop, "Abbruchsatz");
    }
    loop.endProgram(0);
}

void resultsAndEnd(Program& p, EventLoop& loop) {
    try {
        writeResults(p);
    } catch (const std::exception&) {
        endAfterWriteFault(p, loop, "Ergebnissatz");
    }
    loop.endProgram(0);
}

}  // namespace peilrad
