// The program's own message box, headless: what confirms it, what it looks like, what the form
// beneath sees, and the line on standard error.

#include "platform/message_box.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_rig.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/timer.h"
#include "support/pixel_compare.h"

namespace peilrad {
namespace {

using testing::describe;
using testing::HeadlessRig;
using testing::Log;

constexpr Rgb background{0, 96, 0};
constexpr Rgb red{255, 0, 0};
constexpr Rgb face{192, 192, 192}, white{255, 255, 255}, grey{128, 128, 128}, black{0, 0, 0}, navy{0, 0, 128};

const char* const boxText = "peilrad\nform1:load\nDatei nicht gefunden";

enum class OpenIn { Load, Activate, Neither };

// A form that opens the box from its load or activation handler and notes what reaches it.
class BoxOpener : public Form {
public:
    BoxOpener(EventLoop& loop, Log& log, OpenIn openIn)
        : Form(loop, "BoxOpener"),
          LabelUnder(*this, "LabelUnder"),
          Peek(*this, "Peek"),
          log_(log),
          openIn_(openIn) {
        setBackColour(background);
        LabelUnder.left = 150;  // under the box's middle
        LabelUnder.top = 110;
        LabelUnder.width = 20;
        LabelUnder.height = 20;
        LabelUnder.onMouseDown = [this](const MouseEvent&) { log_.push_back("LabelUnder down"); };
        // Ticks on while the box is open: a look at the screen as it is presented then.
        Peek.setInterval(100);
        Peek.onTick = [this] {
            if (screenWithBox) return;
            const auto& b = static_cast<const HeadlessBackend&>(this->loop().backend());
            if (b.lastPresented()) screenWithBox = std::make_unique<Surface>(*b.lastPresented());
            if (auto ok = this->loop().findVisibleControl("MessageBoxOK")) okRect = *ok;
        };
    }

    Label LabelUnder;
    Timer Peek;
    std::unique_ptr<Surface> screenWithBox;
    PixelRect okRect{};
    std::unique_ptr<Surface> screenAfter;
    Rgb formPixelAfter{};
    std::string text = boxText;

protected:
    void Form_Load() override {
        if (openIn_ == OpenIn::Load) openBox();
    }
    void Form_Activate() override {
        if (openIn_ != OpenIn::Activate) return;
        surface().fillBox(100, 80, 219, 159, red);  // under the box
        openBox();
    }
    void Form_KeyDown(int keyCode, int) override {
        log_.push_back("form keydown " + std::to_string(keyCode));
    }
    void Form_KeyPress(int keyAscii) override { log_.push_back("form keypress " + std::to_string(keyAscii)); }
    void Form_MouseDown(int, int, double, double) override { log_.push_back("form down"); }

private:
    void openBox() {
        loop().messageBox(text, "fehler");
        char at[32];
        std::snprintf(at, sizeof at, "box returned at %.2f", loop().now());
        log_.push_back(at);
        const auto& b = static_cast<HeadlessBackend&>(loop().backend());
        if (b.lastPresented()) screenAfter = std::make_unique<Surface>(*b.lastPresented());
        formPixelAfter = surface().pixel(110, 90);  // a hidden form keeps no pixels
    }

    Log& log_;
    OpenIn openIn_;
};

struct ConfirmCase {
    const char* name;
    const char* input;  // followed by "wait 1" and Enter
    bool confirms;
};

void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << c.name;
}

class Confirm : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(Confirm, OnlyEnterSpaceEscapeAndTheOkButtonConfirmAndTheFormBeneathHearsNothing) {
    HeadlessRig rig(std::string(GetParam().input) + "\nwait 1\nkey 13\n", 320, 240);
    Log log;
    BoxOpener form(rig.loop, log, OpenIn::Activate);
    rig.loop.run(form);
    // Once confirmed, the Enter after the wait is the form's; the confirming key's character
    // belonged to the box and reaches no one.
    const Log confirmed = {"box returned at 0.00", "form keydown 13", "form keypress 13"};
    const Log notConfirmed = {"box returned at 1.00"};
    EXPECT_EQ(log, GetParam().confirms ? confirmed : notConfirmed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Confirm,
    ::testing::Values(ConfirmCase{"Enter", "key 13", true}, ConfirmCase{"Space", "key 32", true},
                      ConfirmCase{"Escape", "key 27", true},
                      ConfirmCase{"ClickOnOk", "click MessageBoxOK", true},
                      ConfirmCase{"Letter", "key 79", false}, ConfirmCase{"Tab", "key 9", false},
                      ConfirmCase{"TypedCharacters", "type OK ", false},
                      ConfirmCase{"ClickOutsideTheBox", "mouse down 5 5\nmouse up 5 5", false},
                      ConfirmCase{"ClickOnTheBoxBesideOk", "mouse down 160 85\nmouse up 160 85", false},
                      ConfirmCase{"OkPressedButReleasedElsewhere", "press MessageBoxOK\nmouse up 5 5",
                                  false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(MessageBox, TheFormsControlsCannotBeNamedWhileItIsOpen) {
    HeadlessRig rig("click LabelUnder\n", 320, 240);
    Log log;
    BoxOpener form(rig.loop, log, OpenIn::Activate);
    EXPECT_THROW(rig.loop.run(form), ScriptError);
}

// The box over a form that drew a red box under it: the frame, title bar, three lines of text
// and the OK button are where they belong, and the form's picture is back afterwards.
TEST(MessageBox, IsDrawnCentredOverTheFormAndLeavesTheFormsPictureAlone) {
    HeadlessRig rig("wait 0.25\nkey 13\n", 320, 240);
    Log log;
    BoxOpener form(rig.loop, log, OpenIn::Activate);
    form.text = "NORD\nOST\nSUED";  // no descenders: the lines are apart
    rig.loop.run(form);
    ASSERT_TRUE(form.screenWithBox);
    const Surface& s = *form.screenWithBox;

    // The frame: everything that is neither the form's background nor its red box.
    int left = s.width(), right = -1, top = s.height(), bottom = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            bool formPixel = s.pixel(x, y) == background ||
                             (s.pixel(x, y) == red && x >= 100 && x <= 219 && y >= 80 && y <= 159);
            if (formPixel) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
            bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "no box on the screen";
    EXPECT_LE(std::abs(left + right - 319), 1) << left << ".." << right;  // centred
    EXPECT_LE(std::abs(top + bottom - 239), 1) << top << ".." << bottom;
    EXPECT_GE(right - left + 1, 160);
    struct Expect {
        int x, y;
        Rgb colour;
        const char* what;
    };
    const PixelRect ok = form.okRect;
    EXPECT_EQ(ok.right - ok.left, 75);
    EXPECT_EQ(ok.bottom - ok.top, 23);
    EXPECT_LE(std::abs(ok.left + ok.right - 320), 1);
    for (Expect e :
         {Expect{left + 1, top + 1, white, "frame light edge"},
          Expect{right, bottom, black, "frame dark edge"},
          Expect{right - 1, bottom - 1, grey, "frame shadow"}, Expect{left + 5, bottom - 4, face, "face"},
          Expect{right - 4, top + 4, navy, "title bar"}, Expect{ok.left, ok.top, black, "OK outline"},
          Expect{ok.left + 1, ok.top + 1, white, "OK light edge"},
          Expect{ok.right - 2, ok.bottom - 2, grey, "OK shadow"},
          Expect{ok.left + 4, ok.bottom - 4, face, "OK face"}}) {
        EXPECT_EQ(s.pixel(e.x, e.y), e.colour)
            << e.what << " at " << e.x << "," << e.y << " is " << describe(s.pixel(e.x, e.y));
    }
    // The title in white on the title bar; "OK" in black on the button.
    // Text pixels, anti-aliased edges included: near white on the title bar, near black elsewhere.
    auto count = [&s](bool light, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                Rgb c = s.pixel(x, y);
                n += light ? (c.r > 160 && c.b > 160) : (c.r < 96 && c.g < 96 && c.b < 96);
            }
        return n;
    };
    EXPECT_GT(count(true, left + 3, top + 3, left + 60, top + 21), 10) << "no title";
    EXPECT_GT(count(false, ok.left + 2, ok.top + 2, ok.right - 2, ok.bottom - 2), 10) << "no OK";
    // The text: three bands of dark rows between the title bar and the button.
    int bands = 0;
    bool inBand = false;
    for (int y = top + 22; y < ok.top - 1; ++y) {
        bool ink = count(false, left + 3, y, right - 2, y + 1) > 0;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    EXPECT_EQ(bands, 3);

    ASSERT_TRUE(form.screenAfter);
    EXPECT_EQ(form.screenAfter->pixel(110, 90), red);
    EXPECT_EQ(form.screenAfter->pixel(left + 1, top + 1), background);
    EXPECT_EQ(form.formPixelAfter, red) << "the box drew on the form";
}

TEST(MessageBox, BeforeAnyFormIsShownItStandsOnABlackScreen) {
    HeadlessRig rig("wait 0.25\nclick MessageBoxOK\n", 320, 240);
    Log log;
    BoxOpener form(rig.loop, log, OpenIn::Load);
    rig.loop.run(form);
    ASSERT_TRUE(form.screenWithBox);
    EXPECT_EQ(form.screenWithBox->pixel(2, 2), black);
    EXPECT_EQ(form.screenWithBox->pixel(form.okRect.left + 1, form.okRect.top + 1), white);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "box returned at 0.25");
}

TEST(MessageBox, APressMadeBeforeItOpenedHearsItsReleaseButClicksNothing) {
    HeadlessRig rig("press LabelUnder\nmouse up 160 120\nkey 13\n", 320, 240);
    Log log;
    BoxOpener form(rig.loop, log, OpenIn::Neither);
    form.LabelUnder.onMouseDown = [&](const MouseEvent&) {
        log.push_back("LabelUnder down");
        rig.loop.messageBox("Fehler", "Fehler");
        log.push_back("box returned");
    };
    form.LabelUnder.onMouseUp = [&](const MouseEvent&) { log.push_back("LabelUnder up"); };
    form.LabelUnder.onClick = [&] { log.push_back("LabelUnder click"); };
    rig.loop.run(form);
    EXPECT_EQ(log, (Log{"LabelUnder down", "LabelUnder up", "box returned"}));
}

TEST(MessageBox, ACloseRequestConfirmsItAndThenActsAsUsual) {
    // The script ends while the box is open: that is a close request.
    HeadlessRig rig("key 65\n", 320, 240);
    Log log;
    BoxOpener form(rig.loop, log, OpenIn::Activate);
    rig.loop.onCloseRequest = [&] {
        log.push_back("close");
        rig.loop.endProgram(4);
    };
    EXPECT_EQ(rig.loop.run(form), 4);
    EXPECT_EQ(log, (Log{"box returned at 0.00", "close"}));
}

TEST(MessageBox, HeadlessPrintsTitleAndTextOnStandardError) {
    HeadlessRig rig("key 13\n", 320, 240);
    Log log;
    BoxOpener form(rig.loop, log, OpenIn::Activate);
    ::testing::internal::CaptureStderr();
    rig.loop.run(form);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "fehler: peilrad\nform1:load\nDatei nicht gefunden\n");
    EXPECT_EQ(rig.backend.messages(),
              (std::vector<std::string>{"fehler|peilrad\nform1:load\nDatei nicht gefunden"}));
}

TEST(MessageBox, LongLinesBreakBetweenWordsToFitTheScreen) {
    HeadlessRig rig("", 320, 240);
    MessageBoxForm box(rig.loop, "Fehler",
                       "kurz\nein sehr langer Satz, der nicht in eine Zeile des kleinen Bildschirms passt");
    const MessageBoxLayout& l = box.layout();
    ASSERT_GE(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[0], "kurz");
    EXPECT_EQ(l.lines[1].rfind("ein sehr", 0), 0u) << l.lines[1];
    EXPECT_LE(l.frame.right - l.frame.left, 320);
    EXPECT_GE(l.frame.left, 0);
}

// A file name has no blanks to break at; a box wider than the screen would push its title and
// its short lines off the left edge.
TEST(MessageBox, ALineWithoutBlanksWiderThanTheScreenBreaksBetweenCharacters) {
    HeadlessRig rig("", 320, 240);
    const std::string path = "\\srv\\suite\\texte\\ein_sehr_langer_ordnername_ohne_leerzeichen\\DE\\prb";
    MessageBoxForm box(rig.loop, "Fehler", "peilrad\n" + path);
    const MessageBoxLayout& l = box.layout();
    EXPECT_GE(l.frame.left, 0);
    EXPECT_LE(l.frame.right, 320);
    ASSERT_GE(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[0], "peilrad");
    std::string joined;
    for (std::size_t i = 1; i < l.lines.size(); ++i)
        joined += l.lines[i];
    EXPECT_EQ(joined, path);
}

TEST(MessageBox, ATextLongerThanTheScreenKeepsTheLinesThatFit) {
    HeadlessRig rig("", 320, 240);
    for (const std::string& text : {std::string(200000, 'x'), [] {
                                        std::string words;
                                        while (words.size() < 200000)
                                            words += "Wort ";
                                        return words;
                                    }()}) {
        MessageBoxForm box(rig.loop, "Fehler", "peilrad\n" + text);
        const MessageBoxLayout& l = box.layout();
        EXPECT_GE(l.frame.top, 0);
        EXPECT_LE(l.frame.bottom, 240);
        ASSERT_GE(l.lines.size(), 2u);
        EXPECT_EQ(l.lines[0], "peilrad");
        EXPECT_EQ(l.lines[1].substr(0, 4), text.substr(0, 4));
    }
}

}  // namespace
}  // namespace peilrad
