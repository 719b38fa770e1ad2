/*
 * Builds the set exercise's screen from labels placed in design units, then runs each item in a
 * fixed order: headline, direction name, dial, needle and housing start, needle swing, then the
 * three painted buttons. Clicks and keys lead into three steps: LabelOk_Click closes the answer,
 * feedback scores it through block_ and shows the verdict, and LabelWeiter_Click clears it and
 * builds the next item. turning_ turns the housing, fed by Timer2 ticks, the turn buttons and the
 * arrow keys. answerOpen_ is the gate that lets Enter and the arrows act.
 */
#include "set_exercise/form_stell_peilrad.h"

#include <numbers>

#include "compass/dial_needle.h"
#include "compass/housing.h"
#include "compass/swing_pace.h"
#include "display/colours.h"
#include "display/controls.h"
#include "display/metrics.h"
#include "display/screen_frame.h"
#include "instructions/button_face.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "run/run_end.h"
#include "texts/flags.h"

namespace peilrad {

namespace {

// Design units: the headline is centred on this x and ends at this y; the direction name is
// centred on the same x.
constexpr double centreX = 280;
constexpr double headlineY = 40;

}  // namespace

FormStellPeilrad::FormStellPeilrad(EventLoop& loop, Program& program, std::function<void()> showSampleEnd)
    : Form(loop, "FormStellPeilrad"),
      Timer2(*this, "Timer2"),
      LabelWeiter(*this, "LabelWeiter"),
      LabelOK(*this, "LabelOK"),
      LabelVorVor(*this, "LabelVorVor"),
      Labelbackback(*this, "Labelbackback"),
      Labelfeedback(*this, "Labelfeedback"),
      LabelCancel(*this, "LabelCancel"),
      LabelAufno(*this, "LabelAufno"),
      program_(program),
      block_(program, loop, false, std::move(showSampleEnd)),
      turning_(program, surface(), Timer2) {
    caption = "quindel";
    // Both come from the same backend dpi value, so controls scale alike in x and y.
    const int dx = loop.backend().dpi(), dy = loop.backend().dpi();
    surface().setFont(FontSpec{"Arial", 12, false, 0});

    Timer2.setInterval(0);
    // Ticks go to turning_, which was handed Timer2 in the initialiser list and repeats the turn
    // of a held button.
    Timer2.onTick = [this] { turning_.Timer2_Timer(); };

    placeControl(LabelWeiter, 488, 422, 100, 25, dx, dy);
    LabelWeiter.caption = "weiter <+>";
    LabelWeiter.alignment = Alignment::Center;
    LabelWeiter.border = LabelBorder::FixedSingle;
    LabelWeiter.font = FontSpec{"Arial", 12, true, 0};

    // The OK and turn buttons have no caption: the faces painted under them show through.
    placeControl(LabelOK, 450, 320, 150, 33, dx, dy);
    placeControl(LabelVorVor, 530, 264, 70, 33, dx, dy);
    placeControl(Labelbackback, 450, 264, 70, 33, dx, dy);
    for (Label* l : {&LabelOK, &LabelVorVor, &Labelbackback}) {
        l->alignment = Alignment::Center;
        l->transparent = true;
        l->font = FontSpec{"MS Sans Serif", 18, false, 0};
    }

    placeControl(Labelfeedback, 0, 416, 480, 33, dx, dy);
    Labelfeedback.alignment = Alignment::Center;
    Labelfeedback.transparent = true;
    Labelfeedback.font = FontSpec{"Arial", 20.25, false, 0};

    placeControl(LabelCancel, 619, 4, 16, 14, dx, dy);
    LabelCancel.transparent = true;
    LabelCancel.font = surface().font();

    placeControl(LabelAufno, 560, 4, 50, 20, dx, dy);
    LabelAufno.alignment = Alignment::Right;
    LabelAufno.transparent = true;
    LabelAufno.font = FontSpec{"Arial", 9.75, false, 0};

    // All start hidden: Form_Load shows the cancel mark and the counter by flag, StellNextPeilrad
    // the turn and OK buttons, and feedback the continue button.
    for (Label* l :
         {&LabelWeiter, &LabelOK, &LabelVorVor, &Labelbackback, &Labelfeedback, &LabelCancel, &LabelAufno})
        l->hide();

    LabelOK.onClick = [this] { LabelOk_Click(); };
    LabelWeiter.onClick = [this] { LabelWeiter_Click(); };
    LabelCancel.onClick = [this] { cancelRun(); };
    LabelVorVor.onMouseDown = [this](const MouseEvent&) { turning_.LabelVorVor_MouseDown(); };
    LabelVorVor.onMouseUp = [this](const MouseEvent&) { turning_.LabelVorVor_MouseUp(); };
    LabelVorVor.onDblClick = [this] { turning_.LabelVorVor_MouseDown(); };
    Labelbackback.onMouseDown = [this](const MouseEvent&) { turning_.LabelBackBack_MouseDown(); };
    Labelbackback.onMouseUp = [this](const MouseEvent&) { turning_.LabelBackBack_MouseUp(); };
    Labelbackback.onDblClick = [this] { turning_.LabelBackBack_MouseDown(); };
}

// --- the form's life ---------------------------------------------------------------------------

void FormStellPeilrad::Form_Load() {
    Program& p = program_;
    for (Label* l :
         {&LabelWeiter, &LabelCancel, &LabelAufno, &Labelfeedback, &Labelbackback, &LabelVorVor, &LabelOK})
        setupControl(*l, p.metrics, p.charsetNo);
    if (bitSet(p.settings.screenFlags, 11)) LabelCancel.show();
    if (bitSet(p.settings.exerciseFlags, 7)) LabelAufno.show();
    LabelWeiter.caption = p.texts.weiterCaption;

    FontSpec f = surface().font();
    // The form's own text (headline, direction name) prints at 20 points scaled by dpiLenY, in the
    // language's character set.
    f.points = dpiLenY(p.metrics, 20);
    f.charset = p.charsetNo;
    surface().setFont(f);
    // A true-colour framebuffer is never a palette device, so no background picture is loaded.
    surface().setForeColour(colourOf(p.colours, 1));
    setBackColour(colourOf(p.colours, 0));
    LabelAufno.foreColour = colourOf(p.colours, 1);

    block_.loadCounts();
    // With targetIndex still 0, vgrizuvor 1 makes pickTargetIndex keep index 0 for the first item
    // instead of drawing one.
    item_.vgrizuvor = 1;
}

void FormStellPeilrad::Form_Activate() {
    // Every activation starts a fresh block, so the main block after the sample screen closes
    // begins again at item 0.
    ResetBlock();
    StellNextPeilrad();
}

void FormStellPeilrad::ResetBlock() {
    // itemNo 0 and the block counters; the set exercise leaves resultConstant as it is.
    block_.start();
}

void FormStellPeilrad::Form_Paint() {
    drawCancelMark(LabelCancel);
    surface().setPixel(0, 0, backColour());
}

void FormStellPeilrad::cancelRun() {
    cancelAndEnd(program_, loop());
}

// --- one item ----------------------------------------------------------------------------------

void FormStellPeilrad::StellNextPeilrad() {
    // False after the last item: block_ has then ended the block, so nothing more is drawn.
    if (!block_.nextItem()) return;
    Program& p = program_;
    const ScreenMetrics& m = p.metrics;
    const CompassContext ctx = compassContext(p);
    CompassState& c = p.compass;
    Surface& s = surface();

    refresh();
    LabelAufno.caption = block_.counterText();
    // The frame marks the design area only when it is narrower than the screen.
    if (m.areaWidth < m.screenWidth) DrawAreaFrame(s, m);

    s.setForeColour(colourOf(p.colours, 2));
    const std::string& headline = p.task.exerciseHeadline;
    // Centred on x and ending at y: at scale 1, a headline 120 wide and 20 high starts at x 220
    // with its top at y 20.
    s.moveTo(scalePosX(m, centreX) - s.textWidth(headline) / 2,
             scalePosY(m, headlineY) - s.textHeight(headline));
    s.print(headline);
    s.setForeColour(colourOf(p.colours, 1));

    // A new rotation per item only when the task asks for it; otherwise the rotation set at
    // start-up holds for every item.
    if (p.task.rotateEachItem) c.compassRotation = PickRotation(ctx);
    // The target comes first: pickNeedleAndStart derives the answer index from it, and
    // drawItemText names it.
    pickTargetIndex(item_, p.random);
    drawItemText();

    // Clears the compass area before the dial, so the previous item's housing and needle are gone.
    s.fillBox(scalePosX(m, 0), scalePosY(m, 100), scalePosX(m, 440), scalePosY(m, 479),
              colourOf(p.colours, 0));
    DrawDial(ctx, s);
    pickNeedleAndStart(item_, p.random, p.task.needleSetting);
    // Whole degrees from the start index: index 3 under rotation 20 gives 155. Colour 9 marks the
    // trainee's housing.
    c.housingDirection = toInt16(item_.housingIndex * 45 + c.compassRotation);
    c.housingColour = 9;
    DrawHousing(ctx, s);
    c.needleBaseAngle = needleAngleOf(c.compassRotation, item_.needleIndex);
    LoopPace pace(loop());
    SwingNeedle(ctx, s, pace);
    // Computed after the swing: answerIndex times 45 plus rotation, normalised, so answer index 7
    // under rotation 20 gives 335.
    item_.targetDirection = targetDirectionOf(item_.answerIndex, c.compassRotation);

    Labelbackback.show();
    LabelVorVor.show();
    LabelOK.show();
    // Black over the button faces; the labels are transparent, so these painted captions are what
    // shows.
    s.setForeColour(Rgb{0, 0, 0});
    PaintLabel(m, p.charsetNo, LabelVorVor, ">>");
    PaintLabel(m, p.charsetNo, Labelbackback, "<<");
    PaintLabel(m, p.charsetNo, LabelOK, "OK");

    // Opened only once the whole picture and the buttons are drawn; until then Form_KeyDown
    // ignores Enter and the arrows.
    answerOpen_ = true;
    block_.itemShown();
}

// The direction asked for, centred in a frame 20 design units wider than the name.
void FormStellPeilrad::drawItemText() {
    const Program& p = program_;
    const ScreenMetrics& m = p.metrics;
    Surface& s = surface();
    s.fillBox(scalePosX(m, 140), scalePosY(m, 50), scalePosX(m, 500), scalePosY(m, 90),
              colourOf(p.colours, 0));
    const std::string& name = p.task.taskLines[static_cast<std::size_t>(item_.targetIndex) + 1];
    // Half the name's width, rounded half to even: a width of 101 gives 50.5, then 50, so the
    // frame runs from scaled 270 minus 50 to scaled 290 plus 50.
    const double w = roundHalfEven(s.textWidth(name) / 2);
    s.box(scalePosX(m, centreX - 10) - w, scalePosY(m, 50), scalePosX(m, centreX + 10) + w, scalePosY(m, 90),
          colourOf(p.colours, 9));
    s.setForeColour(colourOf(p.colours, 2));
    s.moveTo(scalePosX(m, centreX) - w, scalePosY(m, 55));
    s.print(name);
}

// --- keys --------------------------------------------------------------------------------------

void FormStellPeilrad::Form_KeyDown(int keyCode, int shift) {
    // Cancel is checked first and works in every state; continue works only while its button
    // shows; the answer keys work only while answerOpen_ is set.
    if (isCancelKey(program_.settings, keyCode, shift)) {
        cancelRun();
        return;
    }
    if (LabelWeiter.visible() && isContinueKey(program_.texts, keyCode)) {
        LabelWeiter_Click();
        return;
    }
    if (!answerOpen_) return;
    switch (keyCode) {
        // 13 is Enter; 37 to 40 are the arrow keys, where left and down turn backward and up and
        // right turn forward.
        case 13:
            LabelOk_Click();
            break;
        case 37:
        case 40:
            turning_.turnForward = false;
            turning_.TurnHousing();
            break;
        case 38:
        case 39:
            turning_.turnForward = true;
            turning_.TurnHousing();
            break;
        default:
            break;
    }
}

// --- the answer --------------------------------------------------------------------------------

void FormStellPeilrad::LabelOk_Click() {
    Program& p = program_;
    CompassState& c = p.compass;
    // Closed before anything else, so a second Enter during the feedback cannot answer again.
    answerOpen_ = false;
    // A turn button may still be down (Enter while holding it): its repetition ends with the
    // answer, so the housing never turns after it, whenever the release comes.
    turning_.stopRepeat();
    responseTime_ = block_.responseTime();
    // Kept before housingDirection may be overwritten with the right direction; feedback records
    // this value, not the corrected one.
    directionSet_ = c.housingDirection;
    angularError_ = angularErrorOf(item_.targetDirection, c.housingDirection);
    if (angularError_ != 0) {
        // The right figure over the trainee's, which stays visible in colour number 9.
        c.housingDirection = item_.targetDirection;
        c.housingColour = 13;
        DrawHousing(compassContext(p), surface());
    }
    LabelVorVor.hide();
    Labelbackback.hide();
    LabelOK.hide();
    feedback();
}

void FormStellPeilrad::feedback() {
    Program& p = program_;
    TrialRow row;
    row.rotation = p.compass.compassRotation;
    row.needleIndex = item_.needleIndex;
    row.housingIndex = item_.housingIndex;
    row.answerIndex = item_.answerIndex;
    row.targetDirection = item_.targetDirection;
    row.response = directionSet_;
    // score takes the error, the response time and the item's row; its verdict goes to
    // Labelfeedback, and the continue button then waits.
    block_.showVerdict(block_.score(angularError_, responseTime_, row), Labelfeedback);
    LabelWeiter.show();
}

void FormStellPeilrad::LabelWeiter_Click() {
    // The verdict and the continue button are cleared first, so they do not linger over the next
    // item or after the block ends.
    LabelWeiter.hide();
    Labelfeedback.hide();
    StellNextPeilrad();
}

}  // namespace peilrad
