#pragma once
// EProbe, the screen between the sample block and the main block. It tells the trainee that the
// sample run is over and either waits for the continue button or offers two painted choices:
// the instructions again (then the instruction screen on the button-face background under the
// continue button) or the exercise at once. The exercise form shows it modally; the call returns
// when EProbe unloads, and the exercise form's activation then starts the main block.
//
// What was offered and what the trainee took go into the result words as bit 9 (512):
// runInfoFlags when the choices are offered, userChoiceFlags when the instructions are asked for.

#include <functional>

#include "display/colours.h"
#include "display/metrics.h"
#include "instructions/instruction_screen.h"
#include "platform/form.h"
#include "platform/label.h"
#include "records/launch.h"
#include "records/run_results.h"
#include "texts/exercise_texts.h"

namespace peilrad {

// The records EProbe works on. They belong to the run and outlive the form; they are read when
// the form loads and while it is shown, so the start-up may fill them after the form is made.
struct SampleFormContext {
    const LaunchSettings& settings;
    const ExerciseTexts& texts;
    const ScreenMetrics& metrics;
    const ColourTables& colours;
    const int& charsetNo;
    RunResults& results;
    // The instruction file, looked up when the instruction screen is drawn.
    std::function<InstructionSource()> instructions;
    // Writes the cancel record and ends the program; it does not return.
    std::function<void()> cancel;
};

class EProbe : public Form {
public:
    EProbe(EventLoop& loop, SampleFormContext context);

    Label LabelWeiter;
    Label LabelStartExercise;
    Label LabelInstrAgain;
    Label LabelEndOfProbe;
    Label LabelCancel;
    Label LabelAufNo;  // never shown

protected:
    void Form_Load() override;
    void Form_Paint() override;
    void Form_KeyDown(int keyCode, int shift) override;
    void Form_KeyPress(int keyAscii) override;

private:
    void layOut();
    void LabelWeiter_Click();
    void LabelInstrAgain_Click();
    void LabelStartExercise_Click();
    void LabelCancel_Click();

    SampleFormContext c_;
};

// The character code in codePage (the typing code page, EventLoop::ansiCodePage) that types the
// first character of a choice text in lower case; -1 for an empty text or a first character that
// the code page lacks.
int choiceKeyOf(std::string_view text, std::string_view codePage);

}  // namespace peilrad
