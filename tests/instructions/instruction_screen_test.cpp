/*
 * Tests the instruction screen, which reads the text file instru from a per-test folder and draws
 * it in the 640 x 480 design area on a 1024 x 768 screen. InstructionRig writes the file in the
 * DOS code page with CRLF line ends. It points the program's path and code-page conversion at it,
 * and prepares an expected surface already holding the wordmark. Each test runs ShowInstructions,
 * then draws the expected text lines and rules by hand and compares pixels. Text lines advance one
 * text height and separator rules 30 pixels. Files that are missing, not regular or too large
 * leave only the wordmark.
 */
#include "instructions/instruction_screen.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "display/metrics.h"
#include "instructions/wordmark.h"
#include "platform/codepage.h"
#include "platform/sdl/ttf_font_engine.h"
#include "platform/suite_file.h"
#include "run/program.h"
#include "support/pixel_compare.h"

namespace peilrad {
namespace {

namespace fs = std::filesystem;

// Both surfaces start with this paper and ink, so every drawn rule and text line is in ink.
constexpr Rgb paper{255, 255, 240};
constexpr Rgb ink{120, 0, 0};
// Exactly 80 bytes 0xCD, the one form that the screen draws as a rule rather than text.
const std::string sep80(80, '\xCD');

// A 640 x 480 area centred on 1024 x 768: the design area's top left corner is (192, 144).
struct InstructionRig {
    // Each rig gets a fresh folder named after its test, so parameterised cases and repeated runs
    // never read each other's files.
    InstructionRig()
        : fonts(makeTtfFontEngine()), surface(1024, 768, fonts.get()), expected(1024, 768, fonts.get()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("instru_") + info->test_suite_name() + "_" + info->name();
        // Parameterised test names contain '/', which would otherwise make a subfolder of the
        // name.
        std::replace(name.begin(), name.end(), '/', '_');
        folder = fs::path(::testing::TempDir()) / name;
        // Clears whatever an earlier failed run left behind before the test writes its own file.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A 640 x 480 area centred on 1024 x 768: (1024 − 640) / 2 = 192 and (768 − 480) / 2 =
        // 144.
        p.metrics = setupScreenMetrics(640, 480, 1024, 768, 96, 96);
        // instructionSource looks for instru in this folder; the trailing slash makes the path a
        // folder prefix.
        p.settings.pathLines[9] = folder.string() + "/";
        // The file's bytes are read as code page 850 and shown as UTF-8. The umlaut case depends
        // on this conversion.
        p.services.oemToDisplay = [](std::string_view oem) { return oemToUtf8(oem, "850"); };
        for (Surface* s : {&surface, &expected}) {
            s->clear(paper);
            s->setFont(FontSpec{"Arial", 12, false, 0});
            s->setForeColour(ink);
        }
        // Every instruction screen shows the wordmark, so the expected picture always starts with
        // it.
        DrawWordmark(expected, p.metrics);
    }
    ~InstructionRig() { fs::remove_all(folder); }

    // Each line ends in CR LF, the line end the screen must strip; the last line gets one too.
    void writeFile(const std::vector<std::string>& lines) {
        std::ofstream out(folder / "instru", std::ios::binary);
        for (const std::string& l : lines)
            out << l << "\r\n";
    }
    // One text line's step: the height of the Arial 12 font that both surfaces were given.
    double lineHeight() const { return expected.textHeight(); }

    std::unique_ptr<FontEngine> fonts;
    fs::path folder;
    Program p;
    Surface surface;
    Surface expected;
};

// What the screen shows, top to bottom. Each element's top lies `lines` text heights and
// `rules` rule spaces (10 + 20 pixels) below the top of the design area; a rule itself lies 10
// pixels into its space.
struct Element {
    // When rule is true, utf8 is unused; otherwise utf8 is the text expected at that position.
    bool rule;
    std::string utf8;
    int lines, rules;
};

struct LayoutCase {
    const char* name;
    std::vector<std::string> oemLines;
    std::vector<Element> screen;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}
class InstructionLayout : public ::testing::TestWithParam<LayoutCase> {};

// The screen is built from the element list. For example, "Title", a rule and "Marker" give Title
// at 144, the rule at 144 + h + 10, and Marker at 144 + h + 30.
TEST_P(InstructionLayout, RulesTakeTenAndTwentyPixelsAndTextLinesOneTextHeight) {
    const LayoutCase& lc = GetParam();
    InstructionRig rig;
    rig.writeFile(lc.oemLines);
    ShowInstructions(rig.surface, rig.p.metrics, instructionSource(rig.p));

    const double h = rig.lineHeight();
    for (const Element& e : lc.screen) {
        // lines text heights and rules spaces of 30 pixels below the design area's top at y 144.
        const double top = 144 + e.lines * h + e.rules * 30;
        if (e.rule) {
            // From x 192 to 831 is 640 pixels, one pixel high.
            rig.expected.fillBox(192, top + 10, 831, top + 10, ink);  // the design width exactly
        } else {
            rig.expected.moveTo(192, top);
            rig.expected.print(e.utf8);
        }
    }
    EXPECT_TRUE(testing::samePixels(rig.surface, rig.expected));
}

// The expected text of n separator characters that do not form a rule.
std::string doubleLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "\xE2\x95\x90";  // U+2550, what character 205 shows as text
    return s;
}

// Separator lines of 79 or 81 characters, or 80 with one other character among them, must be drawn
// as ordinary text. An empty line still takes one text height.
INSTANTIATE_TEST_SUITE_P(
    Files, InstructionLayout,
    ::testing::Values(LayoutCase{"TextRuleText",
                                 {"Title", sep80, "Marker"},
                                 {{false, "Title", 0, 0}, {true, "", 1, 0}, {false, "Marker", 1, 1}}},
                      LayoutCase{"TwoRulesThirtyApart",
                                 {sep80, sep80, "Marker"},
                                 {{true, "", 0, 0}, {true, "", 0, 1}, {false, "Marker", 0, 2}}},
                      LayoutCase{"EmptyLineTakesATextHeight",
                                 {"Title", "", "Marker"},
                                 {{false, "Title", 0, 0}, {false, "Marker", 2, 0}}},
                      LayoutCase{"SeventyNineIsText",
                                 {std::string(79, '\xCD'), "Marker"},
                                 {{false, doubleLines(79), 0, 0}, {false, "Marker", 1, 0}}},
                      LayoutCase{"EightyOneIsText",
                                 {std::string(81, '\xCD'), "Marker"},
                                 {{false, doubleLines(81), 0, 0}, {false, "Marker", 1, 0}}},
                      LayoutCase{
                          "AnotherCharacterAmongThemIsText",
                          {std::string(40, '\xCD') + "=" + std::string(39, '\xCD'), "Marker"},
                          {{false, doubleLines(40) + "=" + doubleLines(39), 0, 0}, {false, "Marker", 1, 0}}},
                      LayoutCase{"UmlautsOfTheDosCodePage",
                                 {"\x9A"
                                  "bung: Gr\x94\xE1"
                                  "e, W\x84hlen, f\x81r \x8E"
                                  "rger"},
                                 {{false,
                                   "\xC3\x9C"
                                   "bung: Gr\xC3\xB6\xC3\x9F"
                                   "e, W\xC3\xA4hlen, f\xC3\xBCr \xC3\x84rger",
                                   0, 0}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

// With no file, the surface must equal the expected one, which at this point holds only the
// wordmark.
TEST(InstructionScreen, WithoutAnInstructionFileOnlyTheWordmark) {
    InstructionRig rig;  // no file written
    ShowInstructions(rig.surface, rig.p.metrics, instructionSource(rig.p));
    EXPECT_TRUE(testing::samePixels(rig.surface, rig.expected));
}

// The instruction file was never required, so one that is no regular file, or larger than any
// suite file, counts as missing: the wordmark alone, and no waiting on a FIFO.
TEST(InstructionScreen, AnInstructionFileThatIsNoRegularFileCountsAsMissing) {
    // Each kind gets its own rig and folder, so the three files never meet.
    for (const char* kind : {"fifo", "device", "too large"}) {
        SCOPED_TRACE(kind);
        InstructionRig rig;
        const fs::path file = rig.folder / "instru";
        if (std::string(kind) == "fifo") {
            // Opening a FIFO for reading blocks until a writer appears, so a screen that opened it
            // would hang here.
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        // A symlink to /dev/null is no regular file, though following it opens without blocking.
        if (std::string(kind) == "device") fs::create_symlink("/dev/null", file);
        if (std::string(kind) == "too large") {
            rig.writeFile({"Marker"});
            // One byte past suiteFileLimit, with a valid first line, so only the size can make it
            // count as missing.
            fs::resize_file(file, suiteFileLimit + 1);
        }
        // Runs on its own thread so that a blocking open becomes a test failure instead of a hung
        // test.
        auto shown = std::async(std::launch::async, [&rig] {
            ShowInstructions(rig.surface, rig.p.metrics, instructionSource(rig.p));
        });
        if (shown.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            ADD_FAILURE() << "the instruction screen blocks";
            // Opening the FIFO for writing releases a reader stuck in open, so the task can finish
            // and get() can return.
            int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        // Waits for the task and rethrows anything it threw.
        shown.get();
        EXPECT_TRUE(testing::samePixels(rig.surface, rig.expected));
    }
}

TEST(InstructionScreen, TheLastLineNeedsNoLineEnd) {
    InstructionRig rig;
    {
        std::ofstream out(rig.folder / "instru", std::ios::binary);
        // The final "Marker" has no CR LF; it must still be shown as the second line.
        out << "Title\r\nMarker";
    }
    ShowInstructions(rig.surface, rig.p.metrics, instructionSource(rig.p));
    rig.expected.moveTo(192, 144);
    rig.expected.print("Title");
    rig.expected.moveTo(192, 144 + rig.lineHeight());
    rig.expected.print("Marker");
    EXPECT_TRUE(testing::samePixels(rig.surface, rig.expected));
}

// The rule is exactly 80 bytes of 0xCD. One more, one fewer, one byte replaced, another character
// or an empty line is text.
TEST(InstructionScreen, SeparatorIsExactlyEightyCharacters205) {
    EXPECT_TRUE(isSeparatorLine(sep80));
    EXPECT_FALSE(isSeparatorLine(std::string(79, '\xCD')));
    EXPECT_FALSE(isSeparatorLine(std::string(81, '\xCD')));
    EXPECT_FALSE(isSeparatorLine(sep80.substr(0, 79) + " "));
    EXPECT_FALSE(isSeparatorLine(std::string(80, '=')));
    EXPECT_FALSE(isSeparatorLine(""));
}

}  // namespace
}  // namespace peilrad
