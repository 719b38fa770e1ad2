#pragma once
// The turning controls of the set exercise: TurnHousing, one step of the housing figure, and the
// repetition of a held turn button.
//
// A press turns one step at once and arms Timer2 for 500 ms. Its first tick takes no step but
// starts the fast phase: from then on Timer2 ticks every 100 ms and each tick turns one step of
// at least 9 degrees for the button held. The release ends the repetition and the fast phase. A
// double click's second press comes as a double click and acts as a press, so each press of it
// turns one step. Keys turn single steps through TurnHousing, without repetition of their own.
//
// Forward turns the arrow clockwise on the screen: the housing direction decreases.

#include "platform/surface.h"
#include "platform/timer.h"
#include "run/program.h"

namespace peilrad {

class TurnControls {
public:
    // Timer2 must be idle (interval 0); its ticks are to call Timer2_Timer.
    TurnControls(Program& program, Surface& surface, Timer& Timer2);

    bool turnForward = false;  // direction of the next step
    bool forwardHeld = false;  // the forward button is down
    bool backHeld = false;     // the back button is down
    bool fastRepeat = false;   // the held button is in the fast phase

    // Paints the figure over in the background colour, turns housingDirection one step and
    // draws the figure there in colour number 9. Neither dial nor needle is touched: the figure
    // does not cover them.
    void TurnHousing();

    void LabelVorVor_MouseDown();
    void LabelBackBack_MouseDown();
    void LabelVorVor_MouseUp();
    void LabelBackBack_MouseUp();
    void Timer2_Timer();

    // Ends the repetition whatever is held: the answer has been confirmed.
    void stopRepeat();

private:
    void press();

    Program& p_;
    Surface& surface_;
    Timer& timer_;
};

// The step of TurnHousing in degrees: needleStep, in the fast phase at least 9.
int turnStepOf(std::int32_t needleStep, bool fastRepeat);

}  // namespace peilrad
