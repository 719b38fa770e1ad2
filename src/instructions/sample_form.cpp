#include "instructions/sample_form.h"

#include <cwctype>

#include <locale.h>

#include "display/controls.h"
#include "display/screen_frame.h"
#include "display/system_colours.h"
#include "instructions/button_face.h"
#include "platform/codepage.h"
#include "platform/event_loop.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/utf8.h"
#include "texts/flags.h"

namespace peilrad {

namespace {

// The C library's Unicode case table; the process locale stays "C", so it is asked explicitly.
char32_t lowerCase(char32_t c) {
    static const locale_t utf8Locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (utf8Locale) return static_cast<char32_t>(::towlower_l(static_cast<wint_t>(c), utf8Locale));
    return c >= U'A' && c <= U'Z' ? c + 32 : c;
}

}  // namespace

int choiceKeyOf(std::string_view text, std::string_view codePage) {
    const std::u32string first = decodeUtf8(firstCharacter(text));
    return first.empty() ? -1 : charCodeIn(lowerCase(first[0]), codePage);
}

EProbe::EProbe(EventLoop& loop, SampleFormContext context)
    : Form(loop, "EProbe"),
      LabelWeiter(*this, "LabelWeiter"),
      LabelStartExercise(*this, "LabelStartExercise"),
      LabelInstrAgain(*this, "LabelInstrAgain"),
      LabelEndOfProbe(*this, "LabelEndOfProbe"),
      LabelCancel(*this, "LabelCancel"),
      LabelAufNo(*this, "LabelAufNo"),
      c_(std::move(context)) {
    caption = "QUINDEL";
    LabelWeiter.onClick = [this] { LabelWeiter_Click(); };
    LabelStartExercise.onClick = [this] { LabelStartExercise_Click(); };
    LabelInstrAgain.onClick = [this] { LabelInstrAgain_Click(); };
    LabelCancel.onClick = [this] { LabelCancel_Click(); };
}

// The form as designed. Every load starts from here, since the set-up scales what it finds.
void EProbe::layOut() {
    const int dx = loop().backend().dpi(), dy = loop().backend().dpi();
    surface().setFont(FontSpec{"Arial", 12, false, 0});
    // The form's drawing colour stays the desktop's button text: the painted captions use it.
    surface().setForeColour(systemColours.buttonText);

    placeControl(LabelWeiter, 275, 420, 110, 30, dx, dy);
    LabelWeiter.caption = "weiter <+>";
    LabelWeiter.alignment = Alignment::Center;
    LabelWeiter.border = LabelBorder::FixedSingle;
    LabelWeiter.foreColour = systemColours.windowText;
    LabelWeiter.backColour = systemColours.buttonFace;
    LabelWeiter.font = FontSpec{"Arial", 14.25, false, 0};

    // The choices have no caption of their own: Form_Paint paints them as buttons.
    placeControl(LabelStartExercise, 330, 420, 160, 28, dx, dy);
    placeControl(LabelInstrAgain, 150, 420, 160, 28, dx, dy);
    for (Label* l : {&LabelStartExercise, &LabelInstrAgain}) {
        l->caption.clear();
        l->transparent = true;
        l->font = FontSpec{"Arial", 8.25, false, 238};
    }
    LabelInstrAgain.alignment = Alignment::Center;

    placeControl(LabelEndOfProbe, 0, 200, 640, 33, dx, dy);
    LabelEndOfProbe.alignment = Alignment::Center;
    LabelEndOfProbe.transparent = true;
    LabelEndOfProbe.font = FontSpec{"Arial", 14.25, false, 0};

    placeControl(LabelCancel, 619, 4, 16, 14, dx, dy);
    LabelCancel.transparent = true;
    LabelCancel.font = FontSpec{"Terminal", 9, false, 255};

    placeControl(LabelAufNo, 540, 5, 60, 33, dx, dy);
    LabelAufNo.alignment = Alignment::Right;
    LabelAufNo.transparent = true;
    LabelAufNo.font = surface().font();

    for (Label* l : {&LabelWeiter, &LabelStartExercise, &LabelInstrAgain, &LabelCancel, &LabelAufNo})
        l->hide();
    LabelEndOfProbe.show();
}

void EProbe::Form_Load() {
    layOut();
    setBackColour(colourOf(c_.colours, 0));
    // On a palette display a background picture would realise the palette; this surface is true
    // colour, so no picture is loaded and a missing one can never stop the run.
    LabelEndOfProbe.foreColour = colourOf(c_.colours, 1);
    for (Label* l :
         {&LabelAufNo, &LabelCancel, &LabelEndOfProbe, &LabelInstrAgain, &LabelStartExercise, &LabelWeiter})
        setupControl(*l, c_.metrics, c_.charsetNo);
    FontSpec f = surface().font();
    f.points = dpiLenY(c_.metrics, f.points);
    f.charset = c_.charsetNo;
    surface().setFont(f);
    if (bitSet(c_.settings.screenFlags, 11)) LabelCancel.show();
    LabelEndOfProbe.caption = c_.texts.sampleEndText;
    LabelWeiter.caption = c_.texts.weiterCaption;
    if (bitSet(c_.settings.probeFlags, 0)) {
        c_.results.runInfoFlags = toInt16(c_.results.runInfoFlags | flagWordValue("b1000000000"));
        LabelInstrAgain.show();
        LabelStartExercise.show();
    } else {
        LabelWeiter.show();
    }
}

void EProbe::Form_Paint() {
    drawCancelMark(LabelCancel);
    surface().setPixel(0, 0, backColour());
    if (LabelInstrAgain.visible())
        PaintButtonFace(c_.metrics, c_.charsetNo, LabelInstrAgain, c_.texts.instrAgainText, 10);
    if (LabelStartExercise.visible())
        PaintButtonFace(c_.metrics, c_.charsetNo, LabelStartExercise, c_.texts.startExerciseText, 10);
    // Only after the instructions-again choice: the plain screen has the continue button too.
    if (LabelWeiter.visible() && bitSet(c_.settings.probeFlags, 0))
        ShowInstructions(surface(), c_.metrics, c_.instructions());
}

void EProbe::Form_KeyDown(int keyCode, int shift) {
    if (LabelWeiter.visible() && isContinueKey(c_.texts, keyCode)) unload();
    // Not an alternative to the continue key: a key that is both still cancels the run.
    if (isCancelKey(c_.settings, keyCode, shift)) LabelCancel_Click();
}

void EProbe::Form_KeyPress(int keyAscii) {
    if (LabelInstrAgain.visible() && keyAscii == choiceKeyOf(c_.texts.instrAgainText, loop().ansiCodePage()))
        LabelInstrAgain_Click();
    // Tested after the first choice has hidden this one: a letter that begins both texts takes the
    // instructions.
    if (LabelStartExercise.visible() &&
        keyAscii == choiceKeyOf(c_.texts.startExerciseText, loop().ansiCodePage()))
        LabelStartExercise_Click();
}

void EProbe::LabelWeiter_Click() {
    unload();
}

void EProbe::LabelStartExercise_Click() {
    unload();
}

void EProbe::LabelInstrAgain_Click() {
    c_.results.userChoiceFlags = toInt16(c_.results.userChoiceFlags | flagWordValue("b1000000000"));
    LabelInstrAgain.hide();
    LabelStartExercise.hide();
    LabelEndOfProbe.hide();
    LabelWeiter.show();
    setBackColour(systemColours.buttonFace);
    refresh();
}

void EProbe::LabelCancel_Click() {
    c_.cancel();
}

}  // namespace peilrad
