#pragma once
// The bench's view of a run from outside. With PEILRAD_BENCH_LOG set, the backend is wrapped so
// that every present, busy wait and input handed to the program appends a line to that file,
// with CLOCK_MONOTONIC times in nanoseconds, which bench/run compares with its own clock:
//   input KIND CODE STAMP     an event as handed out; STAMP its arrival
//   wait START NS             a busy wait of NS begun at START
//   present START END         a composed screen handed to the backend, and its return
// The lines are written after the times are taken, so the log costs the measured work nothing.

#include <filesystem>
#include <memory>

#include "platform/backend.h"

namespace peilrad {

// Throws std::runtime_error when the log cannot be opened.
std::unique_ptr<Backend> probedBackend(std::unique_ptr<Backend> inner, const std::filesystem::path& log);

}  // namespace peilrad
