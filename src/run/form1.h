#pragma once
// The start form: its load handler runs the start-up sequence; then it shows the sample offer
// or the continue button and hands over to the exercise.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/form.h"
#include "platform/label.h"
#include "platform/timer.h"
#include "run/program.h"
#include "run/startup.h"

namespace peilrad {

class Form1 : public Form, private StartScreen {
public:
    Form1(EventLoop& loop, Program& program, std::string commandLine);

    // The exercise form of the hand-over, wired by main: the read exercise's when the task file
    // sets readExercise, else the set exercise's. The hand-over shows it without waiting and
    // hides the start form, which stays loaded for the rest of the run.
    std::function<Form&(bool readExercise)> exerciseForm;

    Label LabelOfferQuestion;
    Label LabelJa;
    Label LabelNein;
    Label LabelWeiter;
    Label LabelCancel;
    Timer Timer1;

    // Accepts the sample offer: the title animation runs, then the hand-over.
    void offerWanted();

protected:
    void Form_Load() override;
    void Form_Paint() override;
    void Form_KeyDown(int keyCode, int shift) override;

private:
    bool paletteDevice() override;
    bool ntPlatform() override;
    int screenWidth() override;
    int screenHeight() override;
    int dpiX() override;
    int dpiY() override;
    void showCancelMark() override;
    void setupControls() override;
    void setupFormFont() override;
    void prepareStartScreen() override;

    void handOver();
    void cancelRun();
    void Timer1_Timer();

    Program& program_;
    std::string commandLine_;
    std::int16_t titleX_ = 0;  // top left corner of the next print of the title, pixels
    std::int16_t titleY_ = 0;
};

}  // namespace peilrad
