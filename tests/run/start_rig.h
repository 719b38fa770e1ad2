#pragma once
// A whole run on a headless 640 x 480 screen, wired as main wires it, with the exercise forms
// replaced by doubles: the start form, the sample-phase screen, and a read and a set exercise
// double. The suite is a fresh copy of tests/inputs/suite.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "instructions/sample_form.h"
#include "platform/codepage.h"
#include "platform/event_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_font_engine.h"
#include "run/form1.h"
#include "run/program.h"
#include "run/run_end.h"
#include "run/sample_form_context.h"
#include "run/suite_fixture.h"
#include "support/exercise_double.h"

namespace peilrad::testing {

struct StartRig {
    explicit StartRig(std::string_view script = "", std::unique_ptr<FontEngine> fonts = makeTtfFontEngine(),
                      const std::string& cmd = commandLine())
        : backend(640, 480, 96, std::move(fonts), parseScript(script)),
          loop(backend),
          form1(loop, p, cmd),
          probe(loop, sampleFormContext(p, loop)),
          readForm(loop, "FormLesePeilrad", p, probe, true),
          setForm(loop, "FormStellPeilrad", p, probe, false) {
        suite.attach(p);
        p.services.oemToDisplay = [](std::string_view t) { return oemToUtf8(t, "850"); };
        p.services.playSound = [this](const std::filesystem::path& f) { loop.playSound(f); };
        loop.onCloseRequest = [this] { cancelAndEnd(p, loop); };
        form1.exerciseForm = [this](bool read) -> Form& { return read ? readForm : setForm; };
    }

    // Stepping by hand: the test looks at the screen between the events it sends. A sample
    // block's end opens the sample-phase screen, whose own loop then finds no more input: the
    // window is closed and the run ends with its cancel record.
    void start() {
        step([this] { form1.show(); });
    }
    void key(int code, int mods = 0) {
        backend.queueInput({InputEvent::Kind::KeyDown, code, mods});
        backend.queueInput({InputEvent::Kind::KeyUp, code, mods});
        step([] {});
    }
    void click(const Label& l) {
        PixelRect r = l.pixelRect();
        InputEvent e{InputEvent::Kind::MouseDown};
        e.x = (r.left + r.right) / 2;
        e.y = (r.top + r.bottom) / 2;
        backend.queueInput(e);
        e.kind = InputEvent::Kind::MouseUp;
        backend.queueInput(e);
        step([] {});
    }
    void wait(int ms) {
        backend.virtualClock().advanceBy(std::int64_t{ms} * 1'000'000);
        step([] {});
    }
    void step(const std::function<void()>& action) {
        if (ended) return;
        try {
            action();
            loop.doEvents();
        } catch (const ProgramEnded& e) {
            ended = true;
            endStatus = e.status;
        }
    }
    bool handedOver() const { return !readForm.log.empty() || !setForm.log.empty(); }

    bool ended = false;
    int endStatus = -1;
    TempSuite suite;
    Program p;
    HeadlessBackend backend;
    EventLoop loop;
    Form1 form1;
    EProbe probe;
    ExerciseDouble readForm;
    ExerciseDouble setForm;
};

}  // namespace peilrad::testing
