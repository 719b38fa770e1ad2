/*
 * Forwards the swing's clock, busy wait and presenting to the event loop it holds.
 */
#include "compass/swing_pace.h"

#include "platform/event_loop.h"

namespace peilrad {

double LoopPace::now() {
    return loop_.now();
}
void LoopPace::wait(double seconds) {
    loop_.busyWait(seconds);
}
void LoopPace::present() {
    loop_.flush();
}

}  // namespace peilrad
