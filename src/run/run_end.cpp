#include "run/run_end.h"

#include <exception>
#include <functional>
#include <utility>

#include "platform/console.h"
#include "run/error_log.h"
#include "run/results_file.h"
#include "run/startup.h"

namespace peilrad {

namespace {

// The record could not be written: standard error and the error log say so, and no older record
// stays behind to be read as this run's. Call it from the catch block of the write.
void reportWriteFault(Program& p, const char* record, std::string_view location, bool box) {
    std::string why;
    try {
        throw;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
    }
    writeStderr(p.services.programName + ": " + record + " nicht geschrieben: " +
                p.services.pathOf(p.settings.currentFileName).string() + " (" + why + ")\n");
    std::function<void(std::string_view, std::string_view)> noBox;
    if (!box) std::swap(noBox, p.services.messageBox);
    try {
        logCurrentError(p, location);
    } catch (...) {
        // A fault of the box itself (the window is gone): the log line is already written.
    }
    if (!box) std::swap(noBox, p.services.messageBox);
    if (!removeStaleRecord(p)) {
        writeStderr(p.services.programName +
                    ": ein älteres R.DAT steht noch und kann nicht entfernt werden: " +
                    p.services.pathOf(p.settings.currentFileName).string() + "\n");
    }
}

[[noreturn]] void cancelEnd(Program& p, EventLoop& loop, bool box, int status) {
    loop.endProgram(writeCancelOrReport(p, box) ? status : faultExitStatus);
}

}  // namespace

bool writeCancelOrReport(Program& p, bool box) {
    try {
        writeCancel(p);
        return true;
    } catch (...) {
        reportWriteFault(p, "Abbruchsatz", "writeCancel", box);
        return false;
    }
}

void cancelAndEnd(Program& p, EventLoop& loop) {
    cancelEnd(p, loop, true, 0);
}

void closeAndEnd(Program& p, EventLoop& loop) {
    const int signal = loop.closeSignal();
    cancelEnd(p, loop, false, signal == 0 ? 0 : 128 + signal);
}

void resultsAndEnd(Program& p, EventLoop& loop) {
    try {
        writeResults(p);
    } catch (...) {
        reportWriteFault(p, "Ergebnissatz", "writeResults", true);
        loop.endProgram(faultExitStatus);
    }
    loop.endProgram(0);
}

}  // namespace peilrad
