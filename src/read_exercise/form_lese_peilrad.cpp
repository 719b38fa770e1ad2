/*
 * Builds and runs the read exercise's screen: the constructor places the five labels hidden and
 * wires their clicks, Form_Load fits them to the screen, resets the list and the block's counts
 * and marks a block as due, and Form_Activate starts that block once and draws its first item.
 * LesabNextPeilrad asks the block for each item, then draws the title, the list names, the area
 * frame, the compass and the selection frame, swings the needle and shows the OK face. The block's
 * sample-end callback and Form_Activate share blockDue_, so only the activation after load or
 * after the sample-phase screen starts a block.
 */
#include "read_exercise/form_lese_peilrad.h"

#include <cmath>
#include <string_view>

#include "compass/dial_needle.h"
#include "compass/housing.h"
#include "compass/swing_pace.h"
#include "display/colours.h"
#include "display/controls.h"
#include "display/screen_frame.h"
#include "display/values.h"
#include "instructions/button_face.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "read_exercise/item_answer.h"
#include "texts/flags.h"

namespace peilrad {

namespace {

// Colour numbers of the item picture.
constexpr int formColour = 1;
constexpr int titleColour = 2;  // also the selection frame
constexpr int nameColour = 3;
constexpr int housingColourNumber = 9;

}  // namespace

FormLesePeilrad::FormLesePeilrad(EventLoop& loop, Program& program, std::function<void()> showSampleEnd)
    : Form(loop, "FormLesePeilrad"),
      LabelOK(*this, "LabelOK"),
      LabelWeiter(*this, "LabelWeiter"),
      Labelfeedback(*this, "Labelfeedback"),
      LabelCancel(*this, "LabelCancel"),
      LabelAufno(*this, "LabelAufno"),
      program_(program),
      block_(program, loop, true, [this, show = std::move(showSampleEnd)] {
          // Set before the screen is shown, so the flag is already true when its closing activates
          // this form again.
          blockDue_ = true;
          if (show) show();
      }) {
    caption = "quindel";
    // Both axes take the backend's one dpi value.
    const int dx = loop.backend().dpi(), dy = loop.backend().dpi();
    surface().setFont(FontSpec{"Arial", 12, false, 0});

    placeControl(LabelOK, 510, 424, 60, 25, dx, dy);
    LabelOK.alignment = Alignment::Center;
    LabelOK.transparent = true;  // the face is painted on the form
    LabelOK.font = FontSpec{"Arial", 14.25, false, 0};

    placeControl(LabelWeiter, 570, 424, 60, 25, dx, dy);
    LabelWeiter.caption = "weiter <+>";
    LabelWeiter.alignment = Alignment::Center;
    LabelWeiter.border = LabelBorder::FixedSingle;
    LabelWeiter.font = FontSpec{"Arial", 12, true, 0};

    placeControl(Labelfeedback, 0, 418, 480, 33, dx, dy);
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

    // All start hidden: Form_Load shows LabelCancel and LabelAufno by the settings flags, and each
    // item shows LabelOK and then LabelWeiter.
    for (Label* l : {&LabelOK, &LabelWeiter, &Labelfeedback, &LabelCancel, &LabelAufno})
        l->hide();

    LabelOK.onClick = [this] { LabelOk_Click(); };
    LabelWeiter.onClick = [this] { LabelWeiter_Click(); };
    LabelCancel.onClick = [this] { LabelCancel_Click(); };
}

void FormLesePeilrad::Form_Load() {
    Program& p = program_;
    for (Label* l : {&LabelWeiter, &LabelCancel, &LabelAufno, &Labelfeedback, &LabelOK})
        setupControl(*l, p.metrics, p.charsetNo);
    // The list names' size, 16 design points scaled to the screen height; the title uses 20, so
    // LesabNextPeilrad switches back to this before drawing the names.
    fss_ = toInt16(dpiLenY(p.metrics, 16));
    if (bitSet(p.settings.screenFlags, 11)) LabelCancel.show();
    if (bitSet(p.settings.exerciseFlags, 7)) LabelAufno.show();
    // paletteDevice is never set on a true-colour framebuffer, so there is no background
    // picture to load.
    surface().setForeColour(colourOf(p.colours, formColour));
    setBackColour(colourOf(p.colours, 0));
    LabelAufno.foreColour = colourOf(p.colours, formColour);
    LabelWeiter.caption = p.texts.weiterCaption;
    // A fresh list: selection and drawn frame on entry 1, widestName back to 0 so it grows again
    // from this run's names.
    list_ = DirectionList{};
    block_.loadCounts();
    blockDue_ = true;
}

void FormLesePeilrad::Form_Activate() {
    if (!blockDue_) return;
    blockDue_ = false;
    block_.start();
    LesabNextPeilrad();
}

void FormLesePeilrad::Form_Paint() {
    drawCancelMark(LabelCancel);
    surface().setPixel(0, 0, backColour());
}

void FormLesePeilrad::clearForItem() {
    if (program_.settings.ntPlatform) {
        // The picture up to the needle goes into the stored image, so that a repaint (a label
        // hiding) restores it; the clear paints the cancel mark into it as well.
        setPersistentDrawing(true);
        cls();
    } else {
        refresh();
    }
}

void FormLesePeilrad::drawListNames() {
    Program& p = program_;
    const ScreenMetrics& m = p.metrics;
    Surface& s = surface();
    const std::string* names = &p.task.taskLines[1];
    list_.initials = initialsOf(names, list_.rowCount);
    // Measured in the surface's current font, which must already be the list font fss_, or rlen
    // would not fit the drawn names.
    for (int k = 0; k < list_.rowCount; ++k)
        list_.widestName = toInt16(maxOf(static_cast<double>(list_.widestName), s.textWidth(names[k])));
    list_.rlen = rowFrameWidth(list_, m);
    s.setForeColour(colourOf(p.colours, nameColour));
    for (int k = 1; k <= list_.rowCount; ++k) {
        const std::string& name = names[k - 1];
        // Centred within the row frame (half of rlen less half the text width), 6 design units
        // below the row's top.
        s.moveTo(scalePosX(m, list_.listLeft) + list_.rlen / 2.0 - s.textWidth(name) / 2,
                 scalePosY(m, list_.listTop + (k - 1) * list_.rowHeight + 6));
        s.print(name);
    }
}

void FormLesePeilrad::LesabNextPeilrad() {
    Program& p = program_;
    const ScreenMetrics& m = p.metrics;
    Surface& s = surface();
    // After the block's last item nothing is drawn and the previous picture stays.
    if (!block_.nextItem()) return;
    Labelfeedback.hide();
    LabelWeiter.hide();
    clearForItem();

    FontSpec font = s.font();
    font.points = dpiLenY(m, 20);
    font.charset = p.charsetNo;
    s.setFont(font);
    s.setForeColour(colourOf(p.colours, titleColour));
    const std::string& title = p.task.exerciseHeadline;
    // Centred on design x 280, ending at design y 40.
    s.moveTo(scalePosX(m, 280) - s.textWidth(title) / 2, scalePosY(m, 40) - s.textHeight(title));
    s.print(title);
    font.points = fss_;
    s.setFont(font);
    drawListNames();
    LabelAufno.caption = block_.counterText();
    DrawAreaFrame(s, m);
    // Lets pending events run before the compass is drawn.
    loop().doEvents();

    s.setForeColour(colourOf(p.colours, formColour));
    const CompassContext compass = compassContext(p);
    // Without the task's per-item rotation the rotation of the previous item is kept.
    if (p.task.rotateEachItem) p.compass.compassRotation = PickRotation(compass);
    DrawDial(compass, s);
    item_.needleIndex = itemIndex(p.task.needleSetting, p.random, item_.prevNeedleIndex);
    item_.housingIndex = itemIndex(p.task.housingSetting, p.random, item_.prevHousingIndex);
    // Rotation 30 and housing index 2, for example, give 2 * 45 + 30 = 120 degrees.
    p.compass.housingDirection = toInt16(item_.housingIndex * 45 + p.compass.compassRotation);
    p.compass.housingColour = housingColourNumber;
    DrawHousing(compass, s);
    p.compass.needleBaseAngle = needleAngleOf(p.compass.compassRotation, item_.needleIndex);
    // From here on drawings go to the screen only: a repaint brings back the picture without
    // the frame, the needle, the OK face and the arrow.
    if (p.settings.ntPlatform) setPersistentDrawing(false);
    // The frame lands on the entry selected at the end of the previous item, as selectedEntry is
    // kept from item to item.
    MarkEntry();
    LoopPace pace(loop());
    SwingNeedle(compass, s, pace);
    loop().doEvents();
    // Needle 5 and housing 2, for example, give (5 - 2) mod 8 = 3, so entry 4 is right.
    item_.answerIndex = answerIndexOf(item_.needleIndex, item_.housingIndex);

    LabelOK.show();
    // The OK face is painted in black; the name colour set for the list is restored afterwards.
    const Rgb colour = s.foreColour();
    s.setForeColour(Rgb{0, 0, 0});
    PaintButtonFace(m, p.charsetNo, LabelOK, "OK", 10);
    s.setForeColour(colour);
    // The answer clock starts once the whole item, OK face included, is on the screen.
    block_.itemShown();
}

void FormLesePeilrad::MarkEntry() {
    const ScreenMetrics& m = program_.metrics;
    Surface& s = surface();
    // The old frame is erased first: when itmold equals selectedEntry the new frame is then drawn
    // over the same place and stays visible.
    const RowOutline old = rowOutline(list_, m, list_.itmold);
    s.box(old.left, old.top, old.right, old.bottom, colourOf(program_.colours, 0));
    const RowOutline now = rowOutline(list_, m, list_.selectedEntry);
    s.box(now.left, now.top, now.right, now.bottom, colourOf(program_.colours, titleColour));
    // Recorded so the next call erases exactly this frame.
    list_.itmold = list_.selectedEntry;
}

}  // namespace peilrad
