#include "set_exercise/turning.h"

#include "compass/housing.h"
#include "display/values.h"

namespace peilrad {

namespace {

constexpr int slowDelayMs = 500;
constexpr int fastPeriodMs = 100;
constexpr int fastMinimumStep = 9;

}  // namespace

int turnStepOf(std::int32_t needleStep, bool fastRepeat) {
    return fastRepeat ? maxOf(fastMinimumStep, needleStep) : needleStep;
}

TurnControls::TurnControls(Program& program, Surface& surface, Timer& Timer2)
    : p_(program), surface_(surface), timer_(Timer2) {}

void TurnControls::TurnHousing() {
    CompassState& c = p_.compass;
    const CompassContext ctx = compassContext(p_);
    c.housingColour = 0;
    DrawHousing(ctx, surface_);
    // Taken modulo a full turn: the same direction, and a custom step of the task file up to the
    // 16-bit limit cannot push housingDirection out of its 16-bit field.
    const int s = turnStepOf(p_.task.needleStep, fastRepeat) % 360;
    if (turnForward) {
        decVar(c.housingDirection, s);
    } else {
        incVar(c.housingDirection, s);
    }
    c.housingColour = 9;
    DrawHousing(ctx, surface_);
}

void TurnControls::press() {
    TurnHousing();
    // In the fast phase the timer already runs at its short period.
    if (!fastRepeat) {
        timer_.setInterval(slowDelayMs);
        timer_.setEnabled(true);
    }
}

void TurnControls::LabelVorVor_MouseDown() {
    forwardHeld = true;
    turnForward = true;
    press();
}

void TurnControls::LabelBackBack_MouseDown() {
    backHeld = true;
    turnForward = false;
    press();
}

void TurnControls::LabelVorVor_MouseUp() {
    forwardHeld = false;
    fastRepeat = false;
    timer_.setEnabled(false);
    timer_.setInterval(0);
}

void TurnControls::LabelBackBack_MouseUp() {
    backHeld = false;
    fastRepeat = false;
    timer_.setEnabled(false);
    timer_.setInterval(0);
}

void TurnControls::Timer2_Timer() {
    if (!fastRepeat) {
        fastRepeat = true;
        // Setting the interval restarts the period: the first fast step comes 100 ms from now.
        timer_.setInterval(0);
        timer_.setInterval(fastPeriodMs);
        return;
    }
    if (forwardHeld) LabelVorVor_MouseDown();
    if (backHeld) LabelBackBack_MouseDown();
}

void TurnControls::stopRepeat() {
    forwardHeld = false;
    backHeld = false;
    fastRepeat = false;
    timer_.setEnabled(false);
    timer_.setInterval(0);
}

}  // namespace peilrad
