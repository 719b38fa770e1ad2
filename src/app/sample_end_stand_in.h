#pragma once
// STAND-IN for the sample-phase screen EProbe until it is part of the program: it shows the
// end-of-sample text and the continue button and closes on the button or a continue key, so that
// runs with a sample block reach their main block. The cancel key ends the run with the cancel
// record. Replace it with EProbe and delete this file.

#include "display/colours.h"
#include "display/controls.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/label.h"
#include "run/program.h"
#include "run/run_end.h"
#include "texts/flags.h"

namespace peilrad {

class SampleEndStandIn : public Form {
public:
    SampleEndStandIn(EventLoop& loop, Program& program)
        : Form(loop, "EProbe"),
          LabelEndOfProbe(*this, "LabelEndOfProbe"),
          LabelWeiter(*this, "LabelWeiter"),
          program_(program) {
        caption = "QUINDEL";
        placeControl(LabelEndOfProbe, 0, 200, 640, 33, loop.backend().dpi(), loop.backend().dpi());
        LabelEndOfProbe.alignment = Alignment::Center;
        LabelEndOfProbe.transparent = true;
        LabelEndOfProbe.font = FontSpec{"Arial", 14.25, false, 0};
        placeControl(LabelWeiter, 275, 420, 110, 30, loop.backend().dpi(), loop.backend().dpi());
        LabelWeiter.alignment = Alignment::Center;
        LabelWeiter.border = LabelBorder::FixedSingle;
        LabelWeiter.font = FontSpec{"Arial", 14.25, false, 0};
        LabelWeiter.onClick = [this] { unload(); };
    }

    Label LabelEndOfProbe;
    Label LabelWeiter;

protected:
    void Form_Load() override {
        setBackColour(colourOf(program_.colours, 0));
        LabelEndOfProbe.foreColour = colourOf(program_.colours, 1);
        for (Label* l : {&LabelEndOfProbe, &LabelWeiter})
            setupControl(*l, program_.metrics, program_.charsetNo);
        LabelEndOfProbe.caption = program_.texts.sampleEndText;
        LabelWeiter.caption = program_.texts.weiterCaption;
    }
    void Form_KeyDown(int keyCode, int shift) override {
        if (isContinueKey(program_.texts, keyCode)) {
            unload();
            return;
        }
        if (isCancelKey(program_.settings, keyCode, shift)) cancelAndEnd(program_, loop());
    }

private:
    Program& program_;
};

}  // namespace peilrad
