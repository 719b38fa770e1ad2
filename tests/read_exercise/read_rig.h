#pragma once
// The read exercise in-process on a headless screen: the start form runs the real start-up on a
// copy of the test suite, hands over to FormLesePeilrad, which shows EProbe after a sample block
// (its plain screen: a continue key closes it), and the test feeds input one event at a time, looking at the
// form's state, its pixels, the sounds asked for and the files written in between.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/event_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_font_engine.h"
#include "read_exercise/form_lese_peilrad.h"
#include "run/form1.h"
#include "run/sample_form_context.h"
#include "run/suite_fixture.h"

namespace peilrad::testing {

// The settings file of the suite with the fields the read exercise looks at.
struct Settings {
    int screenFlags = 2048;   // bit 11: cancel mark
    int exerciseFlags = 128;  // bit 4: sample offer; bit 7: item counter
    int feedbackFlags = 1;    // bit 0: praise sound
    int seed = 99;
    std::string area = "-1,-1";
};

inline std::string settingsText(const Settings& s) {
    return crlf({s.area + "," + std::to_string(s.screenFlags) + ",0,0," + std::to_string(s.exerciseFlags) +
                     ",0,0,0," + std::to_string(s.feedbackFlags) + ",1234," + std::to_string(s.seed) +
                     ",\"frei\"",
                 "0,0,0,0,0,0",
                 "8,45,0,0,\"a\",\"b\"",
                 "data\\",
                 "texts\\",
                 "p2",
                 "p3",
                 "p4",
                 "p5",
                 "p6",
                 "p7",
                 "p8",
                 "exch\\",
                 "p10",
                 "p11",
                 "p12",
                 "p13",
                 "p14",
                 "DE",
                 "\"x\",0,\"y\",0,\"z\",\"sounds\\\""});
}

class ReadRig {
public:
    // `task` names a file of tests/inputs/read_exercise that replaces the suite's task file.
    explicit ReadRig(const Settings& settings = {}, int items = 3, int samples = 0, int level = 1,
                     const std::string& task = "lesetest", int width = 640, int height = 480)
        : backend(width, height, 96, makeTtfFontEngine()),
          loop(backend),
          form1(loop, program, commandLine("lese1", level, items, samples)),
          eprobe(loop, sampleFormContext(program, loop)),
          lese(loop, program, [this] {
              ++sampleEndShown;
              eprobe.showModal();
          }) {
        suite.file("cfg/CVOR", settingsText(settings));
        suite.replaceWith("texts/DE/lese1", "read_exercise/" + task);
        suite.attach(program);
        program.services.oemToDisplay = [](std::string_view t) { return oemToUtf8(t, "850"); };
        program.services.playSound = [this](const std::filesystem::path& wav) { loop.playSound(wav); };
        program.services.trialLog = suite / "trials.csv";
        form1.exerciseForm = [this](bool) -> Form& { return lese; };
    }

    // Runs the start-up; the start screen waits.
    void startUp() {
        run([this] { form1.show(); });
        ASSERT_TRUE(form1.visible()) << suite.read("exch/errwin.dat");
    }
    // From the start screen to the first item: declines the offer or presses continue.
    void handOver() { key(program.results.samplePhase ? 'N' : 13); }
    // Accepts the sample offer; the title animation runs out and the first sample item shows.
    void acceptSample() {
        key('J');
        for (int i = 0; i < 100 && !lese.visible() && !ended; ++i)
            after(0.2);
    }
    void startItems() {
        startUp();
        handOver();
    }

    void key(int code, int mods = 0) {
        queueKey(code, mods);
        run({});
    }
    // Keys that arrive together: those after the one that ends the sample block reach the
    // sample-phase screen, whose nested loop would otherwise find the input at its end.
    void keys(std::initializer_list<int> codes) {
        for (int code : codes)
            queueKey(code, 0);
        run({});
    }
    // A press that starts a new click unless `newClick` is false: then the event loop may pair it
    // with the press before into a double click.
    void mouse(InputEvent::Kind kind, double x, double y, bool newClick = true) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.newClick = newClick;
        backend.queueInput(e);
        run({});
    }
    void press(double x, double y) {
        mouse(InputEvent::Kind::MouseDown, x, y);
        mouse(InputEvent::Kind::MouseUp, x, y);
    }
    void doubleClick(double x, double y) {
        press(x, y);
        mouse(InputEvent::Kind::MouseDown, x, y, false);
        mouse(InputEvent::Kind::MouseUp, x, y, false);
    }
    void click(const Label& l) { press(l.left + l.width / 2, l.top + l.height / 2); }
    // Lets virtual time pass, with the timers that fall due.
    void after(double seconds) {
        backend.virtualClock().advanceBy(static_cast<std::int64_t>(seconds * 1e9));
        run({});
    }

    // Selects entry k with the arrow keys and confirms it with Enter.
    void answer(int entry) {
        while (lese.list().selectedEntry > entry)
            key(vk::up);
        while (lese.list().selectedEntry < entry)
            key(vk::down);
        key(vk::enter);
    }
    int rightEntry() const { return lese.item().answerIndex + 1; }

    // The middle of list entry k in pixels.
    std::pair<double, double> entryCentre(int k) const {
        const RowOutline r = rowOutline(lese.list(), program.metrics, k);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    Rgb colour(int n) const { return colourOf(program.colours, n); }
    const std::vector<std::string>& sounds() const { return backend.recordedSound().played(); }
    std::string record() const { return suite.read("exch/R.DAT"); }
    std::string trials() const { return suite.read("trials.csv"); }
    // The trial log's rows, each split at its commas.
    std::vector<std::vector<std::string>> trialRows() const {
        std::vector<std::vector<std::string>> rows;
        const std::string text = trials();
        std::size_t at = text.find('\n');  // after the header
        while (at != std::string::npos && at + 1 < text.size()) {
            const std::size_t end = text.find('\n', at + 1);
            const std::string line = text.substr(at + 1, end - at - 1);
            std::vector<std::string> fields;
            std::size_t from = 0;
            for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
                fields.push_back(line.substr(from, comma - from));
            fields.push_back(line.substr(from));
            rows.push_back(fields);
            at = end;
        }
        return rows;
    }

    TempSuite suite;
    Program program;
    HeadlessBackend backend;
    EventLoop loop;
    Form1 form1;
    EProbe eprobe;
    int sampleEndShown = 0;
    FormLesePeilrad lese;
    bool ended = false;
    int status = -1;

private:
    void queueKey(int code, int mods) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.code = code;
        e.mods = mods;
        backend.queueInput(e);
        e.kind = InputEvent::Kind::KeyUp;
        backend.queueInput(e);
    }
    void run(const std::function<void()>& first) {
        if (ended) return;
        try {
            if (first) first();
            loop.doEvents();
        } catch (const ProgramEnded& end) {
            ended = true;
            status = end.status;
        }
    }
};

}  // namespace peilrad::testing
