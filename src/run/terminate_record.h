#pragma once
// A fault that nothing catches (an exception out of a destructor during unwinding or out of a
// noexcept function) ends the process through std::terminate, which would leave no record. While
// a TerminateRecord exists, std::terminate first writes the fault's log line and the cancel
// record, from the thread that made it, then aborts as usual. No box and no sound: the loop that
// would show them may be half way through a handler.

#include <exception>
#include <functional>
#include <thread>

#include "run/program.h"

namespace peilrad {

[[noreturn]] void writeRecordThenAbort();

class TerminateRecord {
public:
    // `program` must outlive this object: make it right after the Program. `ended` tells whether
    // the run has already written its record (a results record must not give way to a cancel
    // record because something faulted on the way out); without it, never.
    explicit TerminateRecord(Program& program, std::function<bool()> ended = {});
    ~TerminateRecord();
    TerminateRecord(const TerminateRecord&) = delete;
    TerminateRecord& operator=(const TerminateRecord&) = delete;

    void setEnded(std::function<bool()> ended) { ended_ = std::move(ended); }

private:
    friend void writeRecordThenAbort();  // the handler std::terminate calls
    Program& program_;
    std::function<bool()> ended_;
    std::thread::id thread_;
    std::terminate_handler before_;
};

}  // namespace peilrad
