// The headless input script: what each line means, and which lines are refused.

#include "platform/headless/script.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "headless_rig.h"
#include "platform/form.h"
#include "platform/label.h"
#include "support/png_file.h"

namespace peilrad {
namespace {

using K = ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandWithItsArguments) {
    auto cmds = parseScript(
        "# a comment\n"
        "key 37\n"
        "  key 9 1   # Shift+Tab\n"
        "type  two  blanks # stay\r\n"
        "click LabelOK\n"
        "press LabelVorVor\n"
        "release LabelVorVor\n"
        "dblclick Labelbackback\n"
        "mouse down 10 20.5\n"
        "mouse up 10 20\n"
        "mouse dblclick 1 2\n"
        "wait 0.95\n"
        "shot out dir/a.png\n"
        "\n");
    // The twelve command lines give twelve commands; the comment line and the empty last line give
    // none.
    ASSERT_EQ(cmds.size(), 12u);
    EXPECT_EQ(cmds[0].kind, K::Key);
    EXPECT_EQ(cmds[0].code, 37);
    EXPECT_EQ(cmds[0].mods, 0);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].mods, 1);
    EXPECT_EQ(cmds[2].kind, K::Type);
    EXPECT_EQ(cmds[2].text, " two  blanks # stay");  // the text runs to the end of the line
    EXPECT_EQ(cmds[3].kind, K::Click);
    EXPECT_EQ(cmds[3].text, "LabelOK");
    EXPECT_EQ(cmds[4].kind, K::Press);
    EXPECT_EQ(cmds[5].kind, K::Release);
    EXPECT_EQ(cmds[6].kind, K::DblClick);
    EXPECT_EQ(cmds[7].kind, K::MouseDown);
    EXPECT_DOUBLE_EQ(cmds[7].y, 20.5);
    EXPECT_EQ(cmds[8].kind, K::MouseUp);
    EXPECT_EQ(cmds[9].kind, K::MouseDblClick);
    EXPECT_EQ(cmds[10].kind, K::Wait);
    EXPECT_EQ(cmds[10].waitNs, 950'000'000);
    EXPECT_EQ(cmds[11].kind, K::Shot);
    EXPECT_EQ(cmds[11].text, "out dir/a.png");
}

TEST(ScriptParse, RefusesMalformedLinesNamingTheLine) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    for (Case c : {Case{"jump 3", "unknown command"}, Case{"key", "arguments"}, Case{"key 300", "key code"},
                   Case{"key 65 8", "modifier"}, Case{"key A", "key code"}, Case{"wait -1", "time"},
                   Case{"wait soon", "time"}, Case{"mouse left 1 2", "down, up or dblclick"},
                   Case{"mouse down 1", "arguments"}, Case{"click", "arguments"}, Case{"type", "text"},
                   Case{"shot", "file"}}) {
        std::string script = std::string("key 13\n") + c.script + "\n";
        try {
            parseScript(script);
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("line 2"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
}

// Lines the fuzzer found: each once crashed the parser or gave a number that the virtual clock or
// the mouse position could not hold.
TEST(ScriptParse, ALineOfCarriageReturnsBeforeACommentIsAComment) {
    auto cmds = loadScript(std::filesystem::path(PEILRAD_TEST_INPUTS) / "script/crs_before_comment.txt");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].code, 13);
    EXPECT_EQ(cmds[1].code, 27);
    EXPECT_EQ(cmds[1].line, 3);
}

// The limits keep a wait within one day of the virtual clock and a mouse X within 1000000.
TEST(ScriptParse, RefusesTimesAndPositionsBeyondWhatTheClockAndScreenHold) {
    for (auto [file, mentions] :
         {std::pair{"wait_past_a_day.txt", "the time must be a number from 0 to 86400"},
          std::pair{"mouse_far_off_screen.txt", "X must be a number from 0 to 1000000"}}) {
        try {
            loadScript(std::filesystem::path(PEILRAD_TEST_INPUTS) / "script" / file);
            ADD_FAILURE() << "accepted: " << file;
        } catch (const ScriptError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("line 2"), std::string::npos) << what;
            EXPECT_NE(what.find(mentions), std::string::npos) << what;
        }
    }
    // The largest wait, 86400 seconds, gives 86400e9 nanoseconds, a value that still fits in a
    // 64-bit count.
    EXPECT_EQ(parseScript("wait 86400\n")[0].waitNs, 86'400'000'000'000);
}

// The "shot" line is run inside the event loop. It saves the composed 160 x 120 screen, with the
// 10 x 10 label in its own colour over the top left corner and the form's colour everywhere else.
TEST(ScriptShot, SavesTheComposedScreenWithItsLabels) {
    auto file = std::filesystem::path(::testing::TempDir()) / "peilrad_script_shot.png";
    std::filesystem::remove(file);
    testing::HeadlessRig rig("shot " + file.string() + "\n");
    Form form(rig.loop, "f");
    form.setBackColour(Rgb{40, 50, 60});
    Label label(form, "LabelX");
    label.width = 10;
    label.height = 10;
    label.backColour = Rgb{1, 2, 3};
    rig.loop.run(form);
    Surface shot = testing::readPng(file);
    ASSERT_EQ(shot.width(), 160);
    ASSERT_EQ(shot.height(), 120);
    EXPECT_EQ(shot.pixel(0, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(shot.pixel(9, 9), (Rgb{1, 2, 3}));
    EXPECT_EQ(shot.pixel(10, 10), (Rgb{40, 50, 60}));
    EXPECT_EQ(shot.pixel(159, 119), (Rgb{40, 50, 60}));
}

}  // namespace
}  // namespace peilrad
