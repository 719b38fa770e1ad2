#include "run/terminate_record.h"

#include <atomic>
#include <cstdlib>
#include <utility>

#include "platform/event_loop.h"
#include "run/error_log.h"
#include "run/run_end.h"

namespace peilrad {

namespace {

// std::set_terminate takes a plain function, so the handler finds its program through the one
// slot of process-wide state there is, set and cleared only by TerminateRecord.
std::atomic<TerminateRecord*>& watched() {
    static std::atomic<TerminateRecord*> slot{nullptr};
    return slot;
}

std::atomic<bool>& entered() {
    static std::atomic<bool> flag{false};
    return flag;
}

bool endingAlready() {
    try {
        if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
    } catch (const ProgramEnded&) {
        return true;  // thrown only after the record was written
    } catch (...) {
    }
    return false;
}

}  // namespace

[[noreturn]] void writeRecordThenAbort() {
    TerminateRecord* w = watched().load();
    // Only the thread that runs the program touches its records; a second fault inside this
    // handler (which calls std::terminate again) goes straight to the abort.
    if (w && std::this_thread::get_id() == w->thread_ && !entered().exchange(true) && !endingAlready() &&
        !(w->ended_ && w->ended_())) {
        Program& p = w->program_;
        p.services.messageBox = nullptr;
        p.services.playSound = nullptr;
        try {
            logError(p, "terminate", errorFactsOf(std::current_exception(), p.services.programName));
        } catch (...) {
        }
        try {
            writeCancelOrReport(p, false);
        } catch (...) {
        }
    }
    std::abort();
}

TerminateRecord::TerminateRecord(Program& program, std::function<bool()> ended)
    : program_(program), ended_(std::move(ended)), thread_(std::this_thread::get_id()) {
    entered() = false;
    watched() = this;
    before_ = std::set_terminate(writeRecordThenAbort);
}

TerminateRecord::~TerminateRecord() {
    std::set_terminate(before_);
    watched() = nullptr;
}

}  // namespace peilrad
