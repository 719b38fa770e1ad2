/*
 * The start form: the constructor places its labels, all hidden, and wires their clicks and the
 * title timer. On load it runs the start-up sequence, which calls back through the StartScreen
 * overrides for screen facts, fonts, controls and the start screen. That screen shows either the
 * sample offer with yes and no, or the continue button. Accepting the offer starts a timer that
 * prints the sample title, stepping up and to the right, until it runs off the screen. Declining,
 * continuing or the end of that animation hands over to the exercise form, and the cancel key or
 * mark ends the run with the cancel record.
 */
#include "run/form1.h"

#include <cmath>
#include <stdexcept>

#include "display/colours.h"
#include "display/controls.h"
#include "display/metrics.h"
#include "display/screen_frame.h"
#include "instructions/button_face.h"
#include "instructions/instruction_screen.h"
#include "platform/codepage.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "run/run_end.h"
#include "texts/flags.h"

namespace peilrad {

namespace {

// The key code of a one-letter key text. An empty text, or a letter outside ASCII, which no
// virtual-key code stands for, gives no key at all: that answer is then given by its button.
int keyCodeOf(const std::string& key) {
    // Casting to unsigned char keeps a byte above 127 positive, so no one-letter key gives the -1
    // that stands for no key.
    return key.size() == 1 ? static_cast<unsigned char>(key[0]) : -1;
}

}  // namespace

Form1::Form1(EventLoop& loop, Program& program, std::string commandLine)
    : Form(loop, "Form1"),
      LabelOfferQuestion(*this, "LabelOfferQuestion"),
      LabelJa(*this, "LabelJa"),
      LabelNein(*this, "LabelNein"),
      LabelWeiter(*this, "LabelWeiter"),
      LabelCancel(*this, "LabelCancel"),
      Timer1(*this, "Timer1"),
      program_(program),
      commandLine_(std::move(commandLine)) {
    caption = "quindel";
    // Both axes take the backend's single dpi value, so controls scale alike across and down.
    const int dx = loop.backend().dpi(), dy = loop.backend().dpi();
    surface().setFont(FontSpec{"Arial", 12, false, 0});

    placeControl(LabelOfferQuestion, 100, 433, 300, 33, dx, dy);
    LabelOfferQuestion.alignment = Alignment::Right;
    LabelOfferQuestion.font = FontSpec{"Arial", 12, false, 0};
    LabelOfferQuestion.transparent = true;

    for (Label* l : {&LabelJa, &LabelNein}) {
        l->transparent = true;  // the face is painted on the form
        l->font = FontSpec{"MS Sans Serif", 8.25, false, 0};
    }
    placeControl(LabelJa, 440, 430, 60, 30, dx, dy);
    placeControl(LabelNein, 520, 430, 60, 30, dx, dy);

    placeControl(LabelWeiter, 270, 420, 100, 30, dx, dy);
    LabelWeiter.caption = "+ >>";
    LabelWeiter.border = LabelBorder::FixedSingle;
    LabelWeiter.alignment = Alignment::Center;
    LabelWeiter.font = FontSpec{"Arial", 14.25, false, 0};

    placeControl(LabelCancel, 619, 4, 16, 14, dx, dy);
    LabelCancel.transparent = true;

    // Every label starts hidden; prepareStartScreen shows the offer or the continue button, and
    // showCancelMark shows the cancel mark.
    for (Label* l : {&LabelOfferQuestion, &LabelJa, &LabelNein, &LabelWeiter, &LabelCancel})
        l->hide();

    // The timer stays off until offerWanted starts it; each 200 ms tick prints the title once
    // more.
    Timer1.setInterval(200);
    Timer1.setEnabled(false);
    Timer1.onTick = [this] { Timer1_Timer(); };

    // Yes sets samplePhase, which is already true whenever the offer is shown; No clears it before
    // the hand-over, as the no key does.
    LabelJa.onClick = [this] {
        program_.results.samplePhase = true;
        offerWanted();
    };
    LabelNein.onClick = [this] {
        program_.results.samplePhase = false;
        handOver();
    };
    LabelWeiter.onClick = [this] { handOver(); };
    LabelCancel.onClick = [this] { cancelRun(); };
}

void Form1::Form_Load() {
    StartupResult r = runStartup(program_, *this, commandLine_);
    // When start-up does not start the run, the program ends with the status start-up returned.
    if (!r.started) loop().endProgram(r.exitStatus);
    // Typed characters reach the forms in the Windows page of the suite's texts, as its choice
    // keys are written in.
    loop().setAnsiCodePage(ansiCodePageOf(program_.services.oemCodePage));
}

// --- the start-up sequence's view of the form ------------------------------------------------

// A true-colour framebuffer has no palette.
bool Form1::paletteDevice() {
    return false;
}
// Counts as the NT family: the read exercise may then rely on partial repaints.
bool Form1::ntPlatform() {
    return true;
}
int Form1::screenWidth() {
    return loop().screenWidth();
}
int Form1::screenHeight() {
    return loop().screenHeight();
}
int Form1::dpiX() {
    return loop().backend().dpi();
}
int Form1::dpiY() {
    return loop().backend().dpi();
}
void Form1::showCancelMark() {
    LabelCancel.show();
}

void Form1::setupControls() {
    for (Label* l : {&LabelOfferQuestion, &LabelJa, &LabelNein, &LabelCancel, &LabelWeiter})
        setupControl(*l, program_.metrics, program_.charsetNo);
}

// The 12-point size is scaled by the screen metrics and the charset comes from the charset file.
void Form1::setupFormFont() {
    FontSpec f = surface().font();
    f.points = dpiLenY(program_.metrics, 12);
    f.charset = program_.charsetNo;
    surface().setFont(f);
    // The colour table is still empty here, so this is black.
    surface().setForeColour(colourOf(program_.colours, 1));
    LabelOfferQuestion.foreColour = surface().foreColour();  // the question is in the form's font and colour
}

void Form1::prepareStartScreen() {
    setBackColour(colourOf(program_.colours, 0));
    if (program_.results.samplePhase) {
        LabelOfferQuestion.caption = program_.texts.offerQuestion;
        LabelOfferQuestion.show();
        LabelJa.show();
        LabelNein.show();
    } else {
        LabelWeiter.caption = program_.texts.weiterCaption;
        LabelWeiter.show();
    }
}

// --- events ----------------------------------------------------------------------------------

void Form1::Form_Paint() {
    if (Timer1.enabled()) return;  // the title animation owns the surface
    drawCancelMark(LabelCancel);
    if (LabelJa.visible())
        PaintButtonFace(program_.metrics, program_.charsetNo, LabelJa, program_.texts.yesText, 12);
    if (LabelNein.visible())
        PaintButtonFace(program_.metrics, program_.charsetNo, LabelNein, program_.texts.noText, 12);
    ShowInstructions(surface(), program_.metrics, instructionSource(program_));
}

// The cancel key acts on every screen. While the offer shows, only the yes and no keys count and
// any other key is ignored. The continue key counts only while its button shows, so during the
// title animation no key but cancel does anything.
void Form1::Form_KeyDown(int keyCode, int shift) {
    if (isCancelKey(program_.settings, keyCode, shift)) {
        cancelRun();
        return;
    }
    if (LabelOfferQuestion.visible()) {
        if (keyCode == keyCodeOf(program_.texts.yesKey)) {
            offerWanted();
        } else if (keyCode == keyCodeOf(program_.texts.noKey)) {
            program_.results.samplePhase = false;
            handOver();
        }
        return;
    }
    if (LabelWeiter.visible() && isContinueKey(program_.texts, keyCode)) handOver();
}

void Form1::offerWanted() {
    RunResults& r = program_.results;
    // OR-ing in the flag word "b10000" keeps the other choice bits, and toInt16 keeps the result
    // in 16 bits.
    r.userChoiceFlags = toInt16(r.userChoiceFlags | flagWordValue("b10000"));
    LabelOfferQuestion.hide();
    LabelJa.hide();
    LabelNein.hide();
    surface().setFont(FontSpec{"Arial", dpiLenY(program_.metrics, 20), false, program_.charsetNo});
    Timer1.setEnabled(true);
    titleX_ = toInt16(scalePosX(program_.metrics, 0));
    titleY_ = toInt16(scalePosY(program_.metrics, 480) - surface().textHeight(program_.texts.sampleTitle));
    refresh();
}

void Form1::Timer1_Timer() {
    const ScreenMetrics& m = program_.metrics;
    const std::string& title = program_.texts.sampleTitle;
    double w = surface().textWidth(title);
    // With a title 20 units tall, the top runs 460, 430, … 10; the next step, -20, is below 5, so
    // there are at most 16 prints. A wide title stops sooner when its right end passes 638.
    if (titleY_ < scalePosY(m, 5) || titleX_ + w > scalePosX(m, 638)) {
        Timer1.setEnabled(false);
        handOver();
        return;
    }
    // Earlier prints are never erased, so the title leaves a trail on the surface.
    surface().moveTo(titleX_, titleY_);
    surface().print(title);
    titleX_ = toInt16(titleX_ + scaleLenX(m, 30));
    titleY_ = toInt16(titleY_ - scaleLenY(m, 30));
}

void Form1::handOver() {
    // main must wire exerciseForm before the first hand-over can happen.
    if (!exerciseForm) throw std::logic_error("Form1: no exercise form to hand over to");
    exerciseForm(program_.task.readExercise).show();
    hide();
}

void Form1::cancelRun() {
    cancelAndEnd(program_, loop());
}

}  // namespace peilrad
