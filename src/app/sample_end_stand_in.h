#pragma once
// STAND-IN for the sample-phase screen EProbe, until that form is merged: it shows the
// sample-end text and the continue button only. A continue key or the button closes it, and the
// read exercise's activation then starts the main block; the cancel key cancels the run. Remove
// it once main shows EProbe.

#include "platform/form.h"
#include "platform/label.h"
#include "run/program.h"

namespace peilrad {

class SampleEndStandIn : public Form {
public:
    SampleEndStandIn(EventLoop& loop, Program& program);

    Label LabelEndOfProbe;
    Label LabelWeiter;

protected:
    void Form_Load() override;
    void Form_KeyDown(int keyCode, int shift) override;

private:
    Program& program_;
};

}  // namespace peilrad
