#pragma once
// Real-time budgets of the real-window tests (a needle step every 70 ms, a picture on the X
// server before the next step is due, five timer ticks in a held second) hold for the program as
// it is built for use. Under AddressSanitizer every drawing costs several times as much, so
// scripts/test-asan sets PEILRAD_SANITIZED and the budgets are not checked there; the tests still
// run every step, measure and print it, and check what reaches the screen.

#include <cstdlib>

namespace peilrad::testing {

inline bool realTimeBudgetsChecked() {
    return std::getenv("PEILRAD_SANITIZED") == nullptr;
}

}  // namespace peilrad::testing
