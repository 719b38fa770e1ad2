#pragma once
// Stands in for an exercise form in the tests of the start form and the sample-phase screen.
// The start form hands over to it; each activation starts a block with the shared block logic.
// A sample block is answered at once (errors 45, then 0; 1.5 s each), and its end shows the
// sample-phase screen modally, as the exercise forms do. The main block answers its first item
// (error 0, 2 s) and then waits. The cancel key ends the run as it does on the exercise forms.

#include <cstdio>
#include <string>
#include <vector>

#include "exercise/block.h"
#include "instructions/sample_form.h"
#include "platform/form.h"
#include "run/program.h"
#include "run/run_end.h"
#include "texts/flags.h"

namespace peilrad::testing {

class ExerciseDouble : public Form {
public:
    ExerciseDouble(EventLoop& loop, std::string name, Program& program, EProbe& probe, bool readExercise)
        : Form(loop, std::move(name)), p_(program), block_(program, loop, readExercise, [this, &probe] {
              note("sample-phase screen");
              probe.showModal();
              note("sample-phase screen closed");
          }) {}

    // What happened, each entry with the virtual time in milliseconds: "1200 load sample=1".
    std::vector<std::string> log;

protected:
    void Form_Load() override {
        note(std::string("load sample=") + (p_.results.samplePhase ? "1" : "0"));
        block_.loadCounts();
    }
    void Form_Activate() override {
        note("activate");
        block_.start();
        if (p_.results.samplePhase) {
            while (block_.nextItem())
                block_.score(p_.results.itemNo == 1 ? 45 : 0, 1.5f, TrialRow{});
        } else if (block_.nextItem()) {
            block_.score(0, 2.0f, TrialRow{});
            note("main item 1 answered");
        }
    }
    void Form_KeyDown(int keyCode, int shift) override {
        if (isCancelKey(p_.settings, keyCode, shift)) cancelAndEnd(p_, loop());
    }

private:
    void note(const std::string& what) {
        char ms[16];
        std::snprintf(ms, sizeof ms, "%.0f ", loop().now() * 1000);
        log.push_back(ms + what);
    }

    Program& p_;
    ExerciseBlock block_;
};

}  // namespace peilrad::testing
