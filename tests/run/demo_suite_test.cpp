// The demo suite of demo/ must start in every language, exercise and level it offers.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "run/start_rig.h"
#include "run/startup.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::StartRig;
using testing::TempFolder;

// A start screen that draws nothing and reports a fixed 1024 by 768 screen at 96 dpi, with no
// palette device, so that runStartup can run its whole start without a window.
struct NoScreen : StartScreen {
    bool paletteDevice() override { return false; }
    bool ntPlatform() override { return true; }
    int screenWidth() override { return 1024; }
    int screenHeight() override { return 768; }
    int dpiX() override { return 96; }
    int dpiY() override { return 96; }
    void showCancelMark() override {}
    void setupControls() override {}
    void setupFormFont() override {}
    void prepareStartScreen() override {}
};

// Replaces every "{name}" in the text with the value; placeholders of other names stay, so a
// template can be filled in stages, for example fill("a{x}b{x}", "x", "1") gives "a1b1".
std::string fill(std::string text, const std::string& name, const std::string& value) {
    std::string key = "{" + name + "}";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key))
        text.replace(at, key.size(), value);
    return text;
}

// The path with a slash appended, as the settings and command line take their folders, for example
// /tmp/run becomes /tmp/run/.
std::string folder(const std::filesystem::path& p) {
    return p.string() + "/";
}

TEST(DemoSuite, EveryLanguageExerciseAndLevelStarts) {
    const std::filesystem::path demo = std::filesystem::path(PEILRAD_SOURCE_DIR) / "demo";
    TempFolder run;
    std::string settings = testing::readBytes(demo / "settings/CVOR.template");
    // Every placeholder but {language} is filled once here; the language is filled per pass below,
    // from the same partly filled text.
    for (auto [name, value] : {std::pair<std::string, std::string>{"area_width", "-1"},
                               {"area_height", "-1"},
                               {"screen_flags", "2048"},
                               {"probe_flags", "0"},
                               {"exercise_flags", "144"},
                               {"feedback_flags", "1"},
                               {"seed", "1"},
                               {"cancel_shift", "8"},
                               {"cancel_scan", "45"},
                               {"data", folder(demo / "data")},
                               {"texts", folder(demo / "texts")},
                               {"exchange", folder(run.root())},
                               {"sounds", folder(demo / "sounds")}})
        settings = fill(settings, name, value);
    // Two languages, two tasks and four levels make sixteen starts, each with a fresh Program and
    // screen so that no state carries from one to the next.
    for (const char* language : {"DE", "EN"}) {
        // The settings go into the exchange folder, which is also the settings folder given on the
        // command line, so a failed start leaves errwin.dat where the assertion below reads it.
        run.file("CVOR", fill(settings, "language", language));
        for (const char* task : {"lese1", "stel1"}) {
            for (int level = 1; level <= 4; ++level) {
                SCOPED_TRACE(std::string(language) + " " + task + " level " + std::to_string(level));
                Program p;
                // The demo texts are stored in code page 850 and reach the program only through
                // this conversion.
                p.services.oemToDisplay = [](std::string_view t) { return oemToUtf8(t, "850"); };
                NoScreen screen;
                StartupResult r =
                    runStartup(p, screen, testing::commandLine(task, level, 10, 3, folder(run.root())));
                ASSERT_TRUE(r.started) << testing::readBytes(run / "errwin.dat");
                EXPECT_EQ(p.task.readExercise, std::string(task) == "lese1");
                EXPECT_FALSE(p.texts.weiterCaption.empty());
                // The same three codes that the continue keys test further down presses one by
                // one.
                EXPECT_EQ(p.texts.continueKeyCodes, "13,107,187");
                EXPECT_FALSE(p.task.taskLines[8].empty());
            }
        }
    }
    // Starting alone writes no record: none of the sixteen starts may leave R.DAT in the exchange
    // folder.
    EXPECT_FALSE(std::filesystem::exists(run / "R.DAT"));
}

TEST(DemoSuite, GermanTextsKeepTheirUmlautsAndTheInstructionsTheirRules) {
    const std::filesystem::path texts = std::filesystem::path(PEILRAD_SOURCE_DIR) / "demo/texts";
    // The files are read as raw bytes and decoded from code page 850 before umlauts are searched,
    // since their bytes on disk are not UTF-8.
    std::string prb = oemToUtf8(testing::readBytes(texts / "DE/prb"), "850");
    EXPECT_NE(prb.find("lösen"), std::string::npos);
    EXPECT_NE(prb.find("Übung"), std::string::npos);
    std::string task = oemToUtf8(testing::readBytes(texts / "DE/lese1"), "850");
    EXPECT_NE(task.find("Südosten"), std::string::npos);
    std::string instru = testing::readBytes(texts / "DE/instru");
    // This check runs on the undecoded bytes: a line of 80 equal bytes framed by CR LF.
    EXPECT_NE(instru.find("\r\n" + std::string(80, '\xcd') + "\r\n"), std::string::npos);
    EXPECT_NE(oemToUtf8(instru, "850").find("Größere"), std::string::npos);
    // The first line feed must directly follow the first carriage return, so the first line ends
    // in CR LF.
    EXPECT_EQ(prb.find('\n'), prb.find("\r\n") + 1) << "CR LF line ends";
}

// A run on the demo suite in one language, set up as tools/launch does it: the settings from the
// template, the language's instruction file in the exchange folder.
void useDemo(const StartRig& rig, const std::string& language, bool choices) {
    const std::filesystem::path demo = std::filesystem::path(PEILRAD_SOURCE_DIR) / "demo";
    std::string settings = testing::readBytes(demo / "settings/CVOR.template");
    // The same substitutions as in the first test, but probe_flags follows `choices`, the exchange
    // folder lies inside the rig's suite and the language is filled in the same pass.
    for (auto [name, value] : {std::pair<std::string, std::string>{"area_width", "-1"},
                               {"area_height", "-1"},
                               {"screen_flags", "2048"},
                               {"probe_flags", choices ? "1" : "0"},
                               {"exercise_flags", "144"},
                               {"feedback_flags", "1"},
                               {"seed", "1"},
                               {"cancel_shift", "8"},
                               {"cancel_scan", "45"},
                               {"data", folder(demo / "data")},
                               {"texts", folder(demo / "texts")},
                               {"exchange", folder(rig.suite / "exch")},
                               {"language", language},
                               {"sounds", folder(demo / "sounds")}})
        settings = fill(settings, name, value);
    rig.suite.file("cfg/CVOR", settings);
    // copy_file with default options throws when the target exists, so each rig must be fresh.
    std::filesystem::copy_file(demo / "texts" / language / "instru", rig.suite / "exch/instru");
}

// What the demo's screens tell a new user about the keys is true: the instruction file (shown with
// the offer, with the continue button and on the sample-phase screen) names the offer's answer
// keys and the continue keys, each choice caption its typed initial; and those keys act.
TEST(DemoSuite, TheKeysItsTextsNameAct) {
    struct Case {
        const char* language;
        const char* keyLines;  // the end of the instruction file
        int yes;
        int no;
        const char* instrAgain;
        const char* instrKey;
        const char* startExercise;
        const char* startKey;
    };
    // Each language names its own yes key, its choice captions and their typed initials, which
    // must match the end of that language's instruction file.
    const Case cases[] = {
        {"DE",
         "Frage nach Probeaufgaben: <J> ja, <N> nein.\r\nSchaltfläche \"weiter\": <Eingabe> oder <+>.\r\n",
         'J', 'N', "Anleitung zeigen <a>", "a", "Start der Übung <s>", "s"},
        {"EN", "Practice items question: <Y> yes, <N> no.\r\n\"next\" button: <Enter> or <+>.\r\n", 'Y', 'N',
         "Instructions again <i>", "i", "Start the exercise <s>", "s"},
    };
    const std::filesystem::path demo = std::filesystem::path(PEILRAD_SOURCE_DIR) / "demo";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::string instru = oemToUtf8(testing::readBytes(demo / "texts" / c.language / "instru"), "850");
        EXPECT_TRUE(instru.ends_with(c.keyLines)) << instru;
        {
            StartRig yes("", makeTtfFontEngine(), testing::commandLine("lese1", 1, 10, 3));
            useDemo(yes, c.language, true);
            yes.start();
            // The key code is the letter's character code, 'J' being 74, the same code the
            // whole-run scripts send as their yes key.
            yes.key(c.yes);
            // The yes key does not hand over at once; it starts the title timer that runs before
            // the sample block.
            EXPECT_TRUE(yes.form1.Timer1.enabled()) << "the yes key starts the title";
            StartRig no("", makeTtfFontEngine(), testing::commandLine("lese1", 1, 10, 3));
            useDemo(no, c.language, true);
            no.start();
            no.key(c.no);
            EXPECT_TRUE(no.handedOver()) << "the no key";
        }
        // With no sample items the offer is skipped, and each continue key alone must hand the run
        // over.
        for (int key : {13, 107, 187}) {
            StartRig rig("", makeTtfFontEngine(), testing::commandLine("lese1", 1, 10, 0));
            useDemo(rig, c.language, true);
            rig.start();
            rig.key(key);
            EXPECT_TRUE(rig.handedOver()) << "continue key " << key;
        }
        // The sample-phase screen: the title runs out and the double's sample block ends. A choice
        // is typed; the main keyboard's + then leaves the instructions or the plain screen. With
        // PEILRAD_TEST_SHOTS set, the screens are saved there for looking at.
        struct Probe {
            const char* what;
            bool choices;
            std::string typed;
            std::int16_t userChoiceFlags;
        };
        const char* shotDir = std::getenv("PEILRAD_TEST_SHOTS");
        // Choosing the instructions sets 528, which is 512 on top of the 16 that the start choice
        // and the plain screen both leave.
        for (const Probe& probe : {Probe{"instructions", true, c.instrKey, 528},
                                   Probe{"start", true, c.startKey, 16}, Probe{"plain", false, "", 16}}) {
            SCOPED_TRACE(probe.what);
            auto shot = [&](const std::string& name) {
                return shotDir
                           ? "shot " + std::string(shotDir) + "/eprobe_" + name + "_" + c.language + ".png\n"
                           : std::string();
            };
            // The wait of 10 s lets the title run out and the sample block end on the sample-phase
            // screen, where a choice may be typed.
            std::string script = "key " + std::to_string(c.yes) + "\nwait 10\n";
            if (probe.typed.empty()) {
                script += shot("plain");
            } else {
                // Screenshots go into the script only when PEILRAD_TEST_SHOTS is set, and for the
                // instructions probe they are taken before and after the typed choice.
                if (probe.userChoiceFlags == 528) script += shot("choices");
                script += "type " + probe.typed + "\n";
                if (probe.userChoiceFlags == 528) script += shot("instructions");
            }
            // Key 187 is the main keyboard's +, one of the continue codes, and closes the
            // instructions or the plain screen.
            script += "key 187\n";
            StartRig rig(script, makeTtfFontEngine(), testing::commandLine("lese1", 1, 10, 3));
            useDemo(rig, c.language, probe.choices);
            rig.loop.run(rig.form1);
            EXPECT_EQ(rig.p.texts.instrAgainText, c.instrAgain);
            EXPECT_EQ(rig.p.texts.startExerciseText, c.startExercise);
            EXPECT_EQ(rig.p.results.userChoiceFlags, probe.userChoiceFlags);
            ASSERT_GE(rig.readForm.log.size(), 4u);
            // The fourth log entry of the read form must record the sample-phase screen's close,
            // so the + key acted on that screen and not earlier.
            EXPECT_TRUE(rig.readForm.log[3].ends_with("sample-phase screen closed"));
        }
    }
}

}  // namespace
}  // namespace peilrad
