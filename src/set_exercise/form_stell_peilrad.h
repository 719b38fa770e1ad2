#pragma once
// FormStellPeilrad, the form of the set exercise. Each item names a direction; the trainee turns
// the housing of the compass with the two painted turn buttons (held, they repeat) or the arrow
// keys until its travel arrow points there, measured against the needle, and confirms with the
// OK button or Enter. The verdict appears under the compass, with the right housing drawn over
// the trainee's when the setting was off; the continue button or a continue key leads on.
//
// Life of the form: the start form shows it at the hand-over (Form_Load runs then); each
// activation starts a block, the sample block first when it was accepted. StellNextPeilrad builds
// an item, or after the last one ends the block through ExerciseBlock: the sample block opens
// the sample-phase screen, whose closing activates the form again for the main block; the main
// block writes the results record and ends the program. An item is answerable from the moment
// its whole picture is on the screen until LabelOk_Click.

#include <functional>

#include "exercise/block.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/timer.h"
#include "run/program.h"
#include "set_exercise/set_item.h"
#include "set_exercise/turning.h"

namespace peilrad {

class FormStellPeilrad : public Form {
public:
    // showSampleEnd shows the sample-phase screen modally and returns when it has closed.
    FormStellPeilrad(EventLoop& loop, Program& program, std::function<void()> showSampleEnd);

    Timer Timer2;
    Label LabelWeiter;
    Label LabelOK;
    Label LabelVorVor;
    Label Labelbackback;
    Label Labelfeedback;
    Label LabelCancel;
    Label LabelAufno;

    // Builds and shows the next item, or ends the block after the last one.
    void StellNextPeilrad();
    void LabelOk_Click();
    void LabelWeiter_Click();

    const SetItem& item() const { return item_; }
    bool answerOpen() const { return answerOpen_; }
    const TurnControls& turning() const { return turning_; }
    const ExerciseBlock& block() const { return block_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void Form_KeyDown(int keyCode, int shift) override;

private:
    void ResetBlock();
    void drawItemText();
    void feedback();
    void cancelRun();

    Program& program_;
    ExerciseBlock block_;
    TurnControls turning_;
    SetItem item_;
    bool answerOpen_ = false;
    // The answer being judged: the set direction before the right one may be drawn over it.
    std::int16_t angularError_ = 0;
    float responseTime_ = 0;
    std::int16_t directionSet_ = 0;
};

}  // namespace peilrad
