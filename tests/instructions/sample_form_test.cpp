// The sample-phase screen EProbe on a headless 640 x 480 screen: its three screens, what each key
// and choice does to the screen and to the two result words, the cancel on every screen, and the
// modal showing by an exercise form.

#include "instructions/sample_form.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/system_colours.h"
#include "platform/event_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_font_engine.h"
#include "run/program.h"
#include "run/suite_fixture.h"
#include "support/colour_tables.h"
#include "support/exercise_double.h"
#include "support/pixel_compare.h"

namespace peilrad {
namespace {

using testing::pixelsOf;
using testing::TempFolder;

// The wordmark's grey; wordmarkPixels counts it to tell whether the instruction screen has been
// drawn.
constexpr Rgb wordmarkGrey{170, 170, 170};

// The two choice captions; the default initials are 'A' and 'S', which the key tests type in lower
// case.
struct Texts {
    std::string instrAgain = "Anleitung noch einmal";
    std::string startExercise = "Start der Übung";
};

// A headless EProbe with its Program, loop and a temporary folder holding an instruction file. The
// script string is parsed as the backend's input script, used only by the modal test.
struct ProbeRig {
    explicit ProbeRig(bool choices, const Texts& t = {}, std::string_view script = "", int width = 640,
                      int height = 480)
        : backend(width, height, 96, makeTtfFontEngine(), parseScript(script)),
          loop(backend),
          probe(loop, SampleFormContext{p.settings, p.texts, p.metrics, p.colours, p.charsetNo, p.results,
                                        [this] { return instructionSource(p); },
                                        [this] {
                                            // The cancel callback counts cancels and ends the
                                            // program; step catches the resulting ProgramEnded.
                                            ++cancels;
                                            loop.endProgram(0);
                                        }}) {
        // An area of -1 x -1 with the screen size, as the other screen tests use for the
        // design-sized area.
        p.metrics = setupScreenMetrics(-1, -1, width, height, 96, 96);
        // Colours distinct from the system colours, so colourOf(p.colours, 0) as the background
        // and colourOf(p.colours, 1) as caption ink can be told apart from the button faces.
        p.colours = testing::distinctColours();
        p.texts.sampleEndText = "Ende der Probe";
        p.texts.weiterCaption = "weiter <+>";
        p.texts.instrAgainText = t.instrAgain;
        p.texts.startExerciseText = t.startExercise;
        // The continue keys: the tests close the screen with 13 (Enter) and 107 (keypad +).
        p.texts.continueKeyCodes = "13,107";
        // With 0 here, the cancel mark is hidden (NoCancelMarkWithoutTheScreenFlag), so 2048 is
        // what makes it show.
        p.settings.screenFlags = 2048;
        // 1 offers the two choices, which show first; 0 gives the plain screen with only the
        // continue button.
        p.settings.probeFlags = choices ? 1 : 0;
        // The cancel key settings that CancelOnEveryScreen exercises as Alt with X.
        p.settings.cancelShiftCode = 8;
        p.settings.cancelScanCode = 45;
        p.settings.pathLines[9] = folder.root().string() + "/";
        // A title, an 80-character separator and a last line, so the instructions screen shows
        // exactly one rule.
        folder.file("instru", testing::crlf({"Die Anleitung", std::string(80, '\xcd'), "Weiter"}));
        // The starting result words; the tests compare against these to see what each screen adds.
        p.results.runInfoFlags = 144;
        p.results.userChoiceFlags = 16;
        // A window close ends the program without counting as a cancel.
        loop.onCloseRequest = [this] { loop.endProgram(0); };
    }

    void show() {
        step([this] { probe.show(); });
    }
    // Queues one input event, then lets the loop deliver it with no other action.
    void send(InputEvent e) {
        backend.queueInput(e);
        step([] {});
    }
    // A full press: key-down then key-up. It produces no typed character.
    void key(int code, int mods = 0) {
        send({InputEvent::Kind::KeyDown, code, mods});
        send({InputEvent::Kind::KeyUp, code, mods});
    }
    // A typed character by code point, apart from the key events.
    void type(int codePoint) { send({InputEvent::Kind::KeyPress, codePoint}); }
    // Presses and releases the mouse at the label's pixel centre.
    void click(const Label& l) {
        PixelRect r = l.pixelRect();
        InputEvent e{InputEvent::Kind::MouseDown};
        e.x = (r.left + r.right) / 2;
        e.y = (r.top + r.bottom) / 2;
        send(e);
        e.kind = InputEvent::Kind::MouseUp;
        send(e);
    }
    // Runs one action and drains the loop. Once the program has ended, later steps do nothing, so
    // a test may keep sending input after a close.
    void step(const std::function<void()>& action) {
        if (ended) return;
        try {
            action();
            loop.doEvents();
        } catch (const ProgramEnded&) {
            ended = true;
        }
    }
    // "choices", "instructions", "plain" or "closed", from what is visible.
    std::string screen() const {
        if (!probe.loaded()) return "closed";
        if (probe.LabelInstrAgain.visible() && probe.LabelStartExercise.visible() &&
            !probe.LabelWeiter.visible())
            return "choices";
        if (probe.LabelWeiter.visible() && !probe.LabelEndOfProbe.visible()) return "instructions";
        if (probe.LabelWeiter.visible() && probe.LabelEndOfProbe.visible()) return "plain";
        return "unexpected";
    }
    // With PEILRAD_TEST_SHOTS set, the composed screen goes there as NAME.png.
    void keepShot(const std::string& name) {
        if (const char* dir = std::getenv("PEILRAD_TEST_SHOTS"))
            loop.composeScreen().savePng(std::string(dir) + "/" + name + ".png");
    }

    // Declared first, so the temporary folder exists before the constructor writes the instruction
    // file and sets the path to it.
    TempFolder folder;
    Program p;
    HeadlessBackend backend;
    EventLoop loop;
    EProbe probe;
    // How often the cancel callback ran; ended turns true once a step saw ProgramEnded.
    int cancels = 0;
    bool ended = false;
};

// The wordmark's pixels: grey 170 in the top rows, where no label lies (a caption's anti-aliased
// edge on a grey label can take that grey too).
std::size_t wordmarkPixels(const Surface& s) {
    std::size_t n = 0;
    for (auto [x, y] : pixelsOf(s, wordmarkGrey))
        n += y < 100;
    return n;
}

// The pixels of colour c inside the label's rectangle.
std::size_t inkIn(const Surface& s, const Label& l, Rgb c) {
    std::size_t n = 0;
    PixelRect r = l.pixelRect();
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += s.pixel(x, y) == c;
    return n;
}

// Without the choices, the form starts on the plain screen and never shows the instructions.
TEST(EProbe, PlainScreenHasTheContinueButtonAndNoInstructions) {
    ProbeRig rig(false);
    rig.show();
    rig.keepShot("eprobe_plain");
    EXPECT_EQ(rig.screen(), "plain");
    EXPECT_EQ(rig.probe.caption, "QUINDEL");
    EXPECT_EQ(rig.probe.LabelEndOfProbe.caption, "Ende der Probe");
    EXPECT_EQ(rig.probe.LabelWeiter.caption, "weiter <+>");
    EXPECT_EQ(rig.probe.LabelWeiter.foreColour, systemColours.windowText);
    EXPECT_FALSE(rig.probe.LabelAufNo.visible());
    const Surface& screen = rig.loop.composeScreen();
    EXPECT_EQ(wordmarkPixels(screen), 0u) << "no instruction screen without the choices";
    EXPECT_GT(inkIn(screen, rig.probe.LabelEndOfProbe, colourOf(rig.p.colours, 1)), 100u);
    // The background at (300, 100) is colour 0 of the program's colours, not the button face.
    EXPECT_EQ(screen.pixel(300, 100), colourOf(rig.p.colours, 0));
    EXPECT_EQ(rig.p.results.runInfoFlags, 144);

    // Typed choice initials and key 187 do nothing here; only a continue key closes.
    for (int c : {'a', 's'})
        rig.type(c);
    rig.key(187);
    EXPECT_EQ(rig.screen(), "plain");
    rig.key(13);
    EXPECT_EQ(rig.screen(), "closed");
    // Closing by the continue key changes neither result word.
    EXPECT_EQ(rig.p.results.runInfoFlags, 144);
    EXPECT_EQ(rig.p.results.userChoiceFlags, 16);
    EXPECT_EQ(rig.cancels, 0);
}

// Offering the choices adds 512 to runInfoFlags, 144 becoming 656, while the user's choice word
// stays 16.
TEST(EProbe, ChoicesArePaintedButtonsAndRecordedAsOffered) {
    ProbeRig rig(true);
    rig.show();
    rig.keepShot("eprobe_choices");
    EXPECT_EQ(rig.screen(), "choices");
    EXPECT_EQ(rig.p.results.runInfoFlags, 656);
    EXPECT_EQ(rig.p.results.userChoiceFlags, 16);
    const Surface& s = rig.probe.surface();
    for (const Label* l : {&rig.probe.LabelInstrAgain, &rig.probe.LabelStartExercise}) {
        PixelRect r = l->pixelRect();
        EXPECT_EQ(s.pixel(r.left, r.top), systemColours.buttonHighlight) << l->name();
        EXPECT_EQ(s.pixel(r.right - 1, r.bottom - 1), systemColours.buttonText) << l->name();
        // The captions on the buttons are drawn in buttonText, not in the program's colour 1.
        EXPECT_GT(inkIn(s, *l, systemColours.buttonText), 150u) << l->name() << ": caption in button text";
        EXPECT_EQ(inkIn(s, *l, colourOf(rig.p.colours, 1)), 0u) << l->name();
    }
    // The instructions choice lies left of the start choice, on the continue button's line.
    EXPECT_LT(rig.probe.LabelInstrAgain.left, rig.probe.LabelStartExercise.left);
    // Each button is 160 pixels wide, 20 apart, and both together are centred on 320: 150 + 490 =
    // 640.
    EXPECT_EQ(rig.probe.LabelInstrAgain.pixelRect(), (PixelRect{150, 420, 310, 448}));
    EXPECT_EQ(rig.probe.LabelStartExercise.pixelRect(), (PixelRect{330, 420, 490, 448}));
}

// Every control is scaled from its design rectangle when the form loads: on a 1280 x 960 area
// each rectangle and font doubles.
TEST(EProbe, ControlsScaleWithTheArea) {
    // Twice the design size in both directions, so every rectangle and font size doubles;
    // LabelInstrAgain's 300..620 halves to the 150..310 of the design screen.
    ProbeRig rig(true, {}, "", 1280, 960);
    rig.p.charsetNo = 204;
    rig.show();
    const EProbe& f = rig.probe;
    EXPECT_EQ(f.LabelWeiter.pixelRect(), (PixelRect{550, 840, 770, 900}));
    EXPECT_EQ(f.LabelStartExercise.pixelRect(), (PixelRect{660, 840, 980, 896}));
    EXPECT_EQ(f.LabelInstrAgain.pixelRect(), (PixelRect{300, 840, 620, 896}));
    EXPECT_EQ(f.LabelEndOfProbe.pixelRect(), (PixelRect{0, 400, 1280, 466}));
    EXPECT_EQ(f.LabelCancel.pixelRect(), (PixelRect{1238, 8, 1270, 36}));
    EXPECT_EQ(f.LabelAufNo.pixelRect(), (PixelRect{1080, 10, 1200, 76}));
    // 28.5 points is twice 14.25, and 16.5 twice 8.25.
    EXPECT_EQ(f.LabelWeiter.font.points, 28.5);
    EXPECT_EQ(f.LabelEndOfProbe.font.points, 28.5);
    EXPECT_EQ(f.LabelInstrAgain.font.points, 16.5);
    EXPECT_EQ(f.surface().font().points, 24);
    // The run's charset 204 reaches every label and the form's own font.
    for (const Label* l : f.labels())
        EXPECT_EQ(l->font.charset, 204) << l->name();
    EXPECT_EQ(f.surface().font().charset, 204);
}

// Typing 'a' adds 512 to userChoiceFlags (16 becomes 528) and repaints the whole form with the
// button face behind the instructions.
TEST(EProbe, InstructionsAgainOnTheButtonFaceBackground) {
    ProbeRig rig(true);
    rig.show();
    rig.type('a');
    rig.keepShot("eprobe_instructions");
    EXPECT_EQ(rig.screen(), "instructions");
    EXPECT_EQ(rig.p.results.runInfoFlags, 656);
    EXPECT_EQ(rig.p.results.userChoiceFlags, 528);
    const Surface& s = rig.probe.surface();
    EXPECT_EQ(s.pixel(0, 0), systemColours.buttonFace);
    EXPECT_EQ(s.pixel(300, 300), systemColours.buttonFace);
    EXPECT_GT(wordmarkPixels(s), 100u) << "the wordmark";
    // The rule of the instruction file, across the design width, in the drawing colour.
    std::size_t rule = 0;
    // A row counts as a rule only when both ends, x 0 and 639, are buttonText; on 640 pixels the
    // design width covers the whole screen.
    for (int y = 0; y < 200; ++y)
        if (s.pixel(0, y) == systemColours.buttonText && s.pixel(639, y) == systemColours.buttonText) ++rule;
    EXPECT_EQ(rule, 1u);
    // No highlight left inside the instructions choice means the raised buttons were painted over.
    EXPECT_EQ(inkIn(s, rig.probe.LabelInstrAgain, systemColours.buttonHighlight), 0u) << "choices gone";
}

// A repaint of either screen must reproduce it pixel for pixel, so painting must not depend on
// what happened before.
TEST(EProbe, RepaintDrawsTheChoicesAndTheInstructionsAgain) {
    ProbeRig rig(true);
    rig.show();
    const std::vector<std::uint32_t> choices = rig.probe.surface().pixels();
    rig.probe.invalidateAll();
    rig.loop.doEvents();
    EXPECT_EQ(rig.probe.surface().pixels(), choices);
    rig.type('a');
    const std::vector<std::uint32_t> instructions = rig.probe.surface().pixels();
    rig.probe.invalidateAll();
    rig.loop.doEvents();
    EXPECT_EQ(rig.probe.surface().pixels(), instructions);
}

// Typed characters and keys on the choices screen. Only the lower-case initial of a choice, as a
// typed character, acts; the key-down of its letter does not.
TEST(EProbe, KeysOfTheChoices) {
    // kind selects between type() and key(); code is a code point or a key code.
    struct Step {
        char kind;  // 't' a typed character, 'k' a key
        int code;
    };
    struct Case {
        const char* name;
        Texts texts;
        std::vector<Step> steps;
        const char* screen;
        // The expected userChoiceFlags after the steps: 528 after the instructions choice, else
        // 16.
        std::int16_t userChoiceFlags;
    };
    const Texts usual;
    // Upper-case typed initials, bare key-downs and continue keys do nothing while the choices are
    // open. After 'a', 's' does nothing and the continue keys close. With both initials 'A', 'a'
    // means the instructions. An empty caption gives that choice no key.
    const Case cases[] = {
        {"a: instructions", usual, {{'t', 'a'}}, "instructions", 528},
        {"A typed: nothing", usual, {{'t', 'A'}}, "choices", 16},
        {"key A without a character: nothing", usual, {{'k', 'A'}}, "choices", 16},
        {"s: start", usual, {{'t', 's'}}, "closed", 16},
        {"S typed: nothing", usual, {{'t', 'S'}}, "choices", 16},
        {"Enter: nothing while the choices are open", usual, {{'k', 13}}, "choices", 16},
        {"keypad +: nothing", usual, {{'k', 107}}, "choices", 16},
        {"a twice", usual, {{'t', 'a'}, {'t', 'a'}}, "instructions", 528},
        {"a, then s: the start choice is gone", usual, {{'t', 'a'}, {'t', 's'}}, "instructions", 528},
        {"a, then Enter", usual, {{'t', 'a'}, {'k', 13}}, "closed", 528},
        {"a, then keypad +", usual, {{'t', 'a'}, {'k', 107}}, "closed", 528},
        {"same initial: the instructions", {"Anleitung", "Anfangen"}, {{'t', 'a'}}, "instructions", 528},
        {"initial outside ASCII, lower case", {"Anleitung", "Übung beginnen"}, {{'t', 0xFC}}, "closed", 16},
        {"initial outside ASCII, capital", {"Anleitung", "Übung beginnen"}, {{'t', 0xDC}}, "choices", 16},
        {"empty text: no key", {"", "Start"}, {{'t', 'a'}, {'t', 0}, {'t', ' '}}, "choices", 16},
    };
    // A fresh rig for each case, so no screen state or result word carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig(true, c.texts);
        rig.show();
        for (const Step& s : c.steps) {
            if (s.kind == 't')
                rig.type(s.code);
            else
                rig.key(s.code);
        }
        EXPECT_EQ(rig.screen(), c.screen);
        EXPECT_EQ(rig.p.results.userChoiceFlags, c.userChoiceFlags);
        // No key in these cases may touch runInfoFlags or cancel.
        EXPECT_EQ(rig.p.results.runInfoFlags, 656);
        EXPECT_EQ(rig.cancels, 0);
    }
}

// Choices whose initials only the run's own Windows page holds: the typed lower-case initial acts
// once the loop types in that page, and not in the Western page.
TEST(EProbe, ChoiceKeysInTheRunsCodePage) {
    struct Case {
        const char* name;
        const char* page;
        Texts texts;
        char32_t typed;
        const char* screen;
    };
    // Captions whose initials lie outside the Western page; the typed character must match in the
    // page set on the loop.
    const Texts russian{"Инструкция <и>", "Старт <с>"};
    const Texts polish{"Świeża instrukcja", "Łatwy start"};
    const Case cases[] = {
        {"Russian и: instructions", "1251", russian, U'и', "instructions"},
        {"Russian с: start", "1251", russian, U'с', "closed"},
        {"Russian И typed: nothing", "1251", russian, U'И', "choices"},
        {"Russian in the Western page: nothing", "1252", russian, U'и', "choices"},
        {"Polish ś: instructions", "1250", polish, U'ś', "instructions"},
        {"Polish ł: start", "1250", polish, U'ł', "closed"},
        {"Polish ż: nothing", "1250", polish, U'ż', "choices"},
        {"Polish in the Western page: nothing", "1252", polish, U'ś', "choices"},
        {"Western initial in Polish page", "1250", {"Äpfel", "Übung"}, U'ü', "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig(true, c.texts);
        // Set before show(), so the form reads its choice keys in that page.
        rig.loop.setAnsiCodePage(c.page);
        rig.show();
        rig.type(static_cast<int>(c.typed));
        EXPECT_EQ(rig.screen(), c.screen);
    }
    // Here the instructions caption starts with ż, so the same typed ż that did nothing above now
    // chooses the instructions.
    ProbeRig rig(true, {"Żółta instrukcja", "Start"});
    rig.loop.setAnsiCodePage("1250");
    rig.show();
    rig.type(U'ż');
    EXPECT_EQ(rig.screen(), "instructions");
}

TEST(EProbe, ChoicesByClickEvenWithoutAKey) {
    struct Case {
        const char* name;
        Texts texts;
        // The label to click, as a member pointer applied to each case's fresh rig.
        Label EProbe::*target;
        const char* screen;
    };
    // A click chooses even when the caption is empty and the choice therefore has no key.
    const Case cases[] = {
        {"instructions", {}, &EProbe::LabelInstrAgain, "instructions"},
        {"start", {}, &EProbe::LabelStartExercise, "closed"},
        {"instructions, empty text", {"", "Start"}, &EProbe::LabelInstrAgain, "instructions"},
        {"start, empty text", {"Anleitung", ""}, &EProbe::LabelStartExercise, "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig(true, c.texts);
        rig.show();
        rig.click(rig.probe.*c.target);
        EXPECT_EQ(rig.screen(), c.screen);
    }
    // After the instructions, a click on the continue button closes the form.
    ProbeRig rig(true);
    rig.show();
    rig.click(rig.probe.LabelInstrAgain);
    rig.click(rig.probe.LabelWeiter);
    EXPECT_EQ(rig.screen(), "closed");
}

TEST(EProbe, CancelOnEveryScreen) {
    struct Case {
        const char* name;
        bool choices;
        bool toInstructions;
        bool byMark;
    };
    // Every screen, cancelled either by the key or by a click on the cancel mark.
    const Case cases[] = {
        {"plain, key", false, false, false},      {"plain, mark", false, false, true},
        {"choices, key", true, false, false},     {"choices, mark", true, false, true},
        {"instructions, key", true, true, false}, {"instructions, mark", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig(c.choices);
        rig.show();
        // 'a' first moves from the choices to the instructions screen.
        if (c.toInstructions) rig.type('a');
        // The mark: a raised face with a cross at 619, 4 (16 x 14).
        const Surface& s = rig.probe.surface();
        // Spot pixels of the 16 x 14 mark at (619, 4): the light top-left bevel and two points of
        // the cross in buttonText.
        EXPECT_EQ(s.pixel(619, 4), systemColours.buttonHighlight);
        EXPECT_EQ(s.pixel(623, 7), systemColours.buttonText);
        EXPECT_EQ(s.pixel(634, 17), systemColours.buttonText);
        // X without Alt must not cancel.
        rig.key('X');  // without Alt
        EXPECT_EQ(rig.cancels, 0);
        if (c.byMark)
            rig.click(rig.probe.LabelCancel);
        else
            rig.key('X', keymod::alt);
        EXPECT_EQ(rig.cancels, 1);
        // The cancel callback ended the program, and step recorded that.
        EXPECT_TRUE(rig.ended);
    }
}

TEST(EProbe, NoCancelMarkWithoutTheScreenFlag) {
    ProbeRig rig(true);
    rig.p.settings.screenFlags = 0;
    rig.show();
    EXPECT_FALSE(rig.probe.LabelCancel.visible());
    // With the flag cleared, no mark is drawn: the background colour shows where the mark would
    // be.
    EXPECT_EQ(rig.probe.surface().pixel(619, 4), colourOf(rig.p.colours, 0));
    rig.key('X', keymod::alt);
    EXPECT_EQ(rig.cancels, 1) << "the key still cancels";
}

// An exercise form shows EProbe modally at the end of its sample block; the call returns when
// EProbe unloads, and the form's next activation starts the main block.
TEST(EProbe, ShownModallyUntilItUnloads) {
    // The script types 'a', then presses keypad + between waits. The log shows the close and the
    // main block's first item at 2000 after two waits.
    ProbeRig rig(true, {}, "wait 1\ntype a\nwait 1\nkey 107\nwait 1\n");
    rig.p.results.samplePhase = true;
    // Ten items with two sample items; the sample phase must not leave its count in itemCount.
    rig.p.launch.itemCount = 10;
    rig.p.launch.sampleItemCount = 2;
    testing::ExerciseDouble exercise(rig.loop, "FormLesePeilrad", rig.p, rig.probe, true);
    rig.loop.run(exercise);
    const std::vector<std::string> expected = {"0 load sample=1",       "0 activate",
                                               "0 sample-phase screen", "2000 sample-phase screen closed",
                                               "2000 activate",         "2000 main item 1 answered"};
    // The order matters: the screen opens after the first activation, closes, and only then does
    // the form activate again and answer the first main item.
    EXPECT_EQ(exercise.log, expected);
    // The 'a' typed on the modal screen recorded the instructions choice.
    EXPECT_EQ(rig.p.results.userChoiceFlags, 528);
    EXPECT_EQ(rig.p.launch.itemCount, 10) << "the main block's count";
}

}  // namespace
}  // namespace peilrad
