// The start form on a headless 640 x 480 screen: the keys of the offer and of the continue
// button, the title animation, the hand-over to the exercise form, and the cancel record of every
// state from the start screen to the first item of the main block. An exercise-form double takes
// the hand-over and shows the sample-phase screen modally at the end of its sample block.

#include "run/form1.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/ttf_font_engine.h"
#include "platform/utf8.h"
#include "run/start_rig.h"
#include "run/suite_fixture.h"
#include "support/pixel_compare.h"

namespace peilrad {
namespace {

using testing::commandLine;
using testing::StartRig;
using testing::TempSuite;

// Every character a 10 x 20 block of full ink, so that a print's ink is exactly its text cell.
class BlockFont final : public FontEngine {
public:
    TextExtent measure(const FontSpec&, int, std::string_view utf8) override {
        return {10 * static_cast<int>(decodeUtf8(utf8).size()), 20};
    }
    GlyphMask render(const FontSpec& f, int dpi, std::string_view utf8) override {
        TextExtent e = measure(f, dpi, utf8);
        return {e.width, e.height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(e.width * e.height), 255)};
    }
};

// The suite's prb with another continue-key list.
void setContinueKeys(const TempSuite& suite, const std::string& list) {
    std::string prb = suite.read("texts/DE/prb");
    prb.replace(prb.find("\"13,107\""), 8, "\"" + list + "\"");
    suite.file("texts/DE/prb", prb);
}

TEST(Form1, KeysOfTheOfferAndOfTheContinueButton) {
    struct Case {
        const char* name;
        int samples;          // 0: the continue button instead of the offer
        const char* keyList;  // the message file's continue keys
        int key;
        int mods;
        const char* after;  // "offer", "continue", "animation" or "handed over"
    };
    const Case cases[] = {
        {"yes text's initial", 2, "13,107", 'J', 0, "animation"},
        {"yes text's initial with Shift", 2, "13,107", 'J', 1, "animation"},
        {"no text's initial", 2, "13,107", 'N', 0, "handed over"},
        {"no text's initial with Shift", 2, "13,107", 'N', 1, "handed over"},
        {"Enter at the offer", 2, "13,107", 13, 0, "offer"},
        {"keypad + at the offer", 2, "13,107", 107, 0, "offer"},
        {"another letter at the offer", 2, "13,107", 'A', 0, "offer"},
        {"Enter in the list", 0, "13,107", 13, 0, "handed over"},
        {"keypad + in the list", 0, "13,107", 107, 0, "handed over"},
        {"main +, not in the list", 0, "13,107", 187, 0, "continue"},
        {"main + in the list", 0, "13,107,187", 187, 0, "handed over"},
        {"Enter, not in the list", 0, "107", 13, 0, "continue"},
        {"yes key without the offer", 0, "13,107", 'J', 0, "continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRig rig("", makeTtfFontEngine(), commandLine("lese1", 1, 10, c.samples));
        setContinueKeys(rig.suite, c.keyList);
        rig.start();
        ASSERT_EQ(rig.form1.LabelOfferQuestion.visible(), c.samples != 0);
        rig.key(c.key, c.mods);
        std::string after = rig.handedOver()                         ? "handed over"
                            : rig.form1.Timer1.enabled()             ? "animation"
                            : rig.form1.LabelOfferQuestion.visible() ? "offer"
                            : rig.form1.LabelWeiter.visible()        ? "continue"
                                                                     : "nothing shown";
        EXPECT_EQ(after, c.after);
        if (after == "handed over") {
            EXPECT_TRUE(rig.form1.loaded()) << "the start form stays loaded";
            EXPECT_FALSE(rig.form1.visible());
            EXPECT_EQ(rig.loop.activeForm(), &rig.readForm);
            EXPECT_FALSE(rig.p.results.samplePhase);
        }
    }
}

TEST(Form1, ButtonsOfTheStartScreen) {
    struct Case {
        const char* name;
        int samples;
        Label Form1::*button;
        bool sample;  // samplePhase afterwards
        std::int16_t userChoiceFlags;
        bool animation;
    };
    const Case cases[] = {
        {"yes", 2, &Form1::LabelJa, true, 16, true},
        {"no", 2, &Form1::LabelNein, false, 0, false},
        {"continue", 0, &Form1::LabelWeiter, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRig rig("", makeTtfFontEngine(), commandLine("lese1", 1, 10, c.samples));
        rig.start();
        rig.click(rig.form1.*c.button);
        EXPECT_EQ(rig.form1.Timer1.enabled(), c.animation);
        EXPECT_EQ(rig.handedOver(), !c.animation);
        EXPECT_EQ(rig.p.results.samplePhase, c.sample);
        EXPECT_EQ(rig.p.results.userChoiceFlags, c.userChoiceFlags);
    }
}

// A yes or no text whose initial has no key code (empty, or a letter outside ASCII) leaves its
// answer to the button alone.
TEST(Form1, AnswerWithoutAKeyStillHasItsButton) {
    struct Case {
        const char* name;
        const char* yes;
        const char* no;
        std::vector<int> keys;
        Label Form1::*button;
        const char* after;
    };
    const Case cases[] = {
        {"empty yes text", "", "nein", {'J', 0, 13}, &Form1::LabelJa, "animation"},
        {"empty no text", "ja", "", {'N', 0, 13}, &Form1::LabelNein, "handed over"},
        {"yes text beginning with an umlaut",
         "\x9a"
         "berspringen",
         "nein",
         {'U', 220, 154},
         &Form1::LabelJa,
         "animation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRig rig;
        std::string prb = rig.suite.read("texts/DE/prb");
        prb.replace(prb.find("\r\nja\r\nnein\r\n"), 12, std::string("\r\n") + c.yes + "\r\n" + c.no + "\r\n");
        rig.suite.file("texts/DE/prb", prb);
        rig.start();
        for (int k : c.keys)
            rig.key(k);
        EXPECT_TRUE(rig.form1.LabelOfferQuestion.visible()) << "no key answered the offer";
        rig.click(rig.form1.*c.button);
        std::string after = rig.handedOver()             ? "handed over"
                            : rig.form1.Timer1.enabled() ? "animation"
                                                         : "offer";
        EXPECT_EQ(after, c.after);
    }
}

// Typed characters reach the forms in the Windows page of the language's texts from the start
// screen on.
TEST(Form1, TypingCodePageFollowsTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"DE", "1252"}, {"RU", "1251"}, {"PL", "1250"}};
    for (auto [language, page] : cases) {
        SCOPED_TRACE(language);
        StartRig rig;
        std::string settings = rig.suite.read("cfg/CVOR");
        settings.replace(settings.find("\r\nDE\r\n"), 6, std::string("\r\n") + language + "\r\n");
        rig.suite.file("cfg/CVOR", settings);
        rig.start();
        ASSERT_FALSE(rig.ended) << rig.suite.read("exch/errwin.dat");
        EXPECT_EQ(rig.loop.ansiCodePage(), page);
    }
}

// Level 2 of the suite's task file has a mode word without the read bit.
TEST(Form1, HandsOverToTheFormOfTheModeWord) {
    StartRig rig("", makeTtfFontEngine(), commandLine("lese1", 2, 10, 0));
    rig.start();
    rig.key(13);
    EXPECT_EQ(rig.loop.activeForm(), &rig.setForm);
    EXPECT_FALSE(rig.readForm.loaded());
}

// The print positions of the title on a 640 x 480 area with a 20-pixel title, tick by tick.
TEST(Form1, TitleRisesStepByStepAndHandsOverWhenItWouldLeaveTheTop) {
    StartRig rig("", std::make_unique<BlockFont>());  // the suite's title "Probe": 50 x 20
    rig.start();
    rig.key('J');
    ASSERT_TRUE(rig.form1.Timer1.enabled());
    const Rgb ink{0, 0, 0};
    EXPECT_TRUE(testing::pixelsOf(rig.form1.surface(), ink).empty()) << "the offer screen is cleared";

    std::vector<std::pair<int, int>> prints;
    testing::PixelSet before;
    int ticks = 0;
    // Sampled while the form is shown: once hidden, it keeps no pixels.
    while (ticks < 40) {
        rig.wait(200);
        ++ticks;
        if (rig.handedOver()) break;
        testing::PixelSet now = testing::pixelsOf(rig.form1.surface(), ink), added;
        for (auto px : now)
            if (!before.count(px)) added.insert(px);
        if (!added.empty()) {
            testing::Bounds b = testing::boundsOf(added);
            EXPECT_EQ(b.width(), 50);
            EXPECT_EQ(b.height(), 20);
            prints.emplace_back(b.left, b.top);
        }
        before = now;
    }
    const std::vector<std::pair<int, int>> expected = {
        {0, 460},   {30, 430},  {60, 400},  {90, 370},  {120, 340}, {150, 310}, {180, 280}, {210, 250},
        {240, 220}, {270, 190}, {300, 160}, {330, 130}, {360, 100}, {390, 70},  {420, 40},  {450, 10}};
    EXPECT_EQ(prints, expected);
    EXPECT_EQ(ticks, 17) << "the tick after the print at y 10 would print at y -20";
    // Accepted at 0 ms: the hand-over comes with the 17th tick, the sample phase still on.
    const std::vector<std::string> handOver = {"3400 load sample=1", "3400 activate",
                                               "3400 sample-phase screen"};
    EXPECT_EQ(rig.readForm.log, handOver);
}

TEST(Form1, AWideTitleHandsOverWhenItsRightEndWouldPass638) {
    StartRig rig("", std::make_unique<BlockFont>());
    std::string prb = rig.suite.read("texts/DE/prb");
    prb.replace(0, 5, std::string(30, 'T'));  // item 1, the title: 300 pixels wide
    rig.suite.file("texts/DE/prb", prb);
    rig.start();
    rig.key('J');
    int ticks = 0;
    testing::Bounds b{};  // of the title's prints, the last time the form was seen shown
    while (ticks < 40) {
        rig.wait(200);
        ++ticks;
        if (rig.handedOver()) break;
        b = testing::boundsOf(testing::pixelsOf(rig.form1.surface(), Rgb{0, 0, 0}));
    }
    // Prints at x 0 to 330 (right ends up to 630); the 13th would end at 660.
    EXPECT_EQ(ticks, 13);
    EXPECT_EQ(b.right, 629);
    EXPECT_EQ(b.top, 130);
}

TEST(Form1, RepaintDuringTheAnimationClearsTheTrailAndTheTitleGoesOn) {
    StartRig rig("", std::make_unique<BlockFont>());
    rig.start();
    rig.key('J');
    for (int i = 0; i < 3; ++i)
        rig.wait(200);
    const Rgb ink{0, 0, 0};
    ASSERT_EQ(testing::pixelsOf(rig.form1.surface(), ink).size(), 3u * 50 * 20);
    rig.form1.invalidateAll();  // as when another window has covered the form
    rig.loop.doEvents();
    EXPECT_TRUE(testing::pixelsOf(rig.form1.surface(), ink).empty());
    EXPECT_EQ(rig.form1.surface().pixel(0, 0), rig.form1.backColour()) << "no cancel mark, no instructions";
    rig.wait(200);
    testing::Bounds b = testing::boundsOf(testing::pixelsOf(rig.form1.surface(), ink));
    EXPECT_EQ(b.left, 90);
    EXPECT_EQ(b.top, 370);
    EXPECT_EQ(b.width(), 50);
}

TEST(Form1, DuringTheAnimationOnlyTheCancelKeyActs) {
    StartRig rig;
    setContinueKeys(rig.suite, "13,107,187");
    rig.start();
    rig.key('J');
    rig.wait(200);
    for (int k : {74, 78, 13, 107, 187, 88})
        rig.key(k);
    rig.click(rig.form1.LabelJa);  // hidden: the click lands on the form
    EXPECT_TRUE(rig.form1.Timer1.enabled());
    EXPECT_FALSE(rig.handedOver());
    EXPECT_EQ(rig.p.results.userChoiceFlags, 16);
    rig.p.results.lastItemAnswered = 3;  // whatever it held: the sample phase reports no item
    rig.key('X', keymod::alt);
    EXPECT_TRUE(rig.ended);
    EXPECT_EQ(rig.endStatus, 0);
    EXPECT_EQ(rig.suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,144,16\r\n\r\n");
}

// Whole runs from the start form: the record the menu program finds after a cancel in each
// state. The suite offers the choices on the sample-phase screen (probe flags 1) unless a case
// clears them; its mode word is 129; Alt+X is its cancel key.
TEST(Form1, CancelRecordOfEveryState) {
    struct Case {
        const char* name;
        int samples;
        bool choices;
        const char* script;
        const char* record;
    };
    // On the sample-phase screen the lists still hold the two sample answers (errors 45 and 0,
    // 1.5 s each); the main block starts them afresh.
    const Case cases[] = {
        {"offer: cancel key", 2, true, "key 88 4\n", "\"c\",0,3,\"A\",129,144,0\r\n\r\n"},
        {"offer: cancel mark", 2, true, "click LabelCancel\n", "\"c\",0,3,\"A\",129,144,0\r\n\r\n"},
        {"continue button: cancel key", 0, true, "key 88 4\n", "\"c\",0,3,\"A\",129,128,0\r\n\r\n"},
        {"continue button: cancel mark", 0, true, "click LabelCancel\n", "\"c\",0,3,\"A\",129,128,0\r\n\r\n"},
        {"animation: cancel key", 2, true, "key 74\nwait 1\nkey 88 4\n",
         "\"c\",0,3,\"A\",129,144,16\r\n\r\n"},
        // The mark is not drawn while the title runs, but its label still takes the click.
        {"animation: cancel mark", 2, true, "key 74\nwait 1\nclick LabelCancel\n",
         "\"c\",0,3,\"A\",129,144,16\r\n\r\n"},
        {"sample-phase screen, plain: cancel key", 2, false, "key 74\nwait 5\nkey 88 4\n",
         "\"c\",0,3,\"A\",129,144,16\r\n 45, 0, 1.5, 1.5,\r\n"},
        {"sample-phase screen, plain: cancel mark", 2, false, "key 74\nwait 5\nclick LabelCancel\n",
         "\"c\",0,3,\"A\",129,144,16\r\n 45, 0, 1.5, 1.5,\r\n"},
        {"sample-phase screen, choices: cancel key", 2, true, "key 74\nwait 5\nkey 88 4\n",
         "\"c\",0,3,\"A\",129,656,16\r\n 45, 0, 1.5, 1.5,\r\n"},
        {"sample-phase screen, choices: cancel mark", 2, true, "key 74\nwait 5\nclick LabelCancel\n",
         "\"c\",0,3,\"A\",129,656,16\r\n 45, 0, 1.5, 1.5,\r\n"},
        {"instructions again: cancel key", 2, true, "key 74\nwait 5\ntype a\nkey 88 4\n",
         "\"c\",0,3,\"A\",129,656,528\r\n 45, 0, 1.5, 1.5,\r\n"},
        {"instructions again: cancel mark", 2, true,
         "key 74\nwait 5\nclick LabelInstrAgain\nclick LabelCancel\n",
         "\"c\",0,3,\"A\",129,656,528\r\n 45, 0, 1.5, 1.5,\r\n"},
        {"window closed on the sample-phase screen", 2, true, "key 74\nwait 5\n",
         "\"c\",0,3,\"A\",129,656,16\r\n 45, 0, 1.5, 1.5,\r\n"},
        {"main block after the start choice", 2, true, "key 74\nwait 5\nclick LabelStartExercise\nkey 88 4\n",
         "\"c\",1,3,\"A\",129,656,16\r\n 0, 2,\r\n"},
        {"main block after the instructions", 2, true, "key 74\nwait 5\ntype a\nkey 13\nkey 88 4\n",
         "\"c\",1,3,\"A\",129,656,528\r\n 0, 2,\r\n"},
        {"main block after the offer was declined", 2, true, "key 78\nkey 88 4\n",
         "\"c\",1,3,\"A\",129,144,0\r\n 0, 2,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRig rig(c.script, makeTtfFontEngine(), commandLine("lese1", 1, 10, c.samples));
        if (!c.choices) {
            std::string cvor = rig.suite.read("cfg/CVOR");
            cvor.replace(cvor.find("-1,-1,2048,0,1,"), 15, "-1,-1,2048,0,0,");
            rig.suite.file("cfg/CVOR", cvor);
        }
        EXPECT_EQ(rig.loop.run(rig.form1), 0);
        EXPECT_EQ(rig.suite.read("exch/R.DAT"), c.record);
    }
}

}  // namespace
}  // namespace peilrad
