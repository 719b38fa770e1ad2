#pragma once
// The faults a suite-file reader reports by design: the run-time errors that the start-up logs
// as a fault of its file and ends the run with a cancel record. Any other exception escaping a
// reader is a fault of ours, so it is left to end the fuzzer with an uncaught exception.

#include <stdexcept>

#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/text_file.h"

namespace peilrad::fuzz {

template <class Read>
void readExpectingFaults(Read&& read) {
    try {
        read();
    } catch (const EndOfFileError&) {
    } catch (const FileOpenError&) {
    } catch (const OverflowError&) {
    } catch (const RunError&) {
    } catch (const std::invalid_argument&) {  // an invalid procedure call, as a flag word with no bits
    }
}

}  // namespace peilrad::fuzz
