/*
 * Shows the end-of-sample text with a bordered continue label beneath it. Clicking the label or
 * pressing a continue key unloads the form, and the cancel key ends the run through cancelAndEnd.
 * The constructor lays the labels out in design pixels at the backend dpi. Form_Load then scales
 * them to the drawing area and takes colours and captions from the program's tables.
 */
#include "app/sample_end_stand_in.h"

#include "display/colours.h"
#include "display/controls.h"
#include "platform/event_loop.h"
#include "run/run_end.h"
#include "texts/flags.h"

namespace peilrad {

SampleEndStandIn::SampleEndStandIn(EventLoop& loop, Program& program)
    : Form(loop, "SampleEndStandIn"),
      LabelEndOfProbe(*this, "LabelEndOfProbe"),
      LabelWeiter(*this, "LabelWeiter"),
      program_(program) {
    caption = "QUINDEL";
    const int dpi = loop.backend().dpi();
    // Both dpi arguments are the backend dpi. At 120 dpi the width of 640 design pixels becomes
    // 640*120/96 = 800.
    placeControl(LabelEndOfProbe, 0, 200, 640, 33, dpi, dpi);
    LabelEndOfProbe.alignment = Alignment::Center;
    LabelEndOfProbe.transparent = true;
    LabelEndOfProbe.font = FontSpec{"Arial", 14.25, false, 0};
    placeControl(LabelWeiter, 275, 420, 110, 30, dpi, dpi);
    LabelWeiter.alignment = Alignment::Center;
    LabelWeiter.border = LabelBorder::FixedSingle;
    LabelWeiter.font = FontSpec{"Arial", 14.25, false, 0};
    LabelWeiter.onClick = [this] { unload(); };
}

void SampleEndStandIn::Form_Load() {
    setBackColour(colourOf(program_.colours, 0));
    // This runs once per load, after the constructor's placeControl. A second pass would scale the
    // geometry again.
    for (Label* l : {&LabelEndOfProbe, &LabelWeiter})
        setupControl(*l, program_.metrics, program_.charsetNo);
    LabelEndOfProbe.foreColour = colourOf(program_.colours, 1);
    LabelEndOfProbe.caption = program_.texts.sampleEndText;
    LabelWeiter.caption = program_.texts.weiterCaption;
}

void SampleEndStandIn::Form_KeyDown(int keyCode, int shift) {
    // The continue key is tested before the cancel key, so a key that matches both only unloads.
    if (isContinueKey(program_.texts, keyCode)) {
        unload();
        return;
    }
    if (isCancelKey(program_.settings, keyCode, shift)) cancelAndEnd(program_, loop());
}

}  // namespace peilrad
