// Moving the selection and answering in a running read exercise, by keyboard and mouse.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "read_exercise/read_rig.h"

namespace peilrad {
namespace {

using testing::ReadRig;
using testing::Settings;

constexpr int altX = 88;  // with Alt: the suite's cancel key

// The entry whose frame is on the screen, read from the pixels at the rows' left edges; 0 when
// none is, -1 when more than one is.
int framedEntry(const ReadRig& rig) {
    int framed = 0;
    for (int k = 1; k <= 8; ++k) {
        const RowOutline r = rowOutline(rig.lese.list(), rig.program.metrics, k);
        const Rgb edge =
            rig.lese.surface().pixel(static_cast<int>(r.left), static_cast<int>((r.top + r.bottom) / 2));
        if (edge == rig.colour(2)) framed = framed ? -1 : k;
    }
    return framed;
}

int warnings(const ReadRig& rig) {
    int n = 0;
    for (const std::string& s : rig.sounds())
        n += s.ends_with("sounds/all/warn.wav");
    return n;
}

TEST(AnswerEntry, ArrowKeysStopAtTheEndsTabCycles) {
    ReadRig rig;
    rig.startItems();
    struct Step {
        int key, mods, entry;
    };
    const Step steps[] = {
        {vk::up, 0, 1},
        {vk::left, 0, 1},  // at the top: nothing
        {vk::down, 0, 2},
        {vk::right, 0, 3},
        {vk::down, 0, 4},
        {vk::down, 0, 5},
        {vk::down, 0, 6},
        {vk::down, 0, 7},
        {vk::down, 0, 8},
        {vk::down, 0, 8},
        {vk::right, 0, 8},            // at the bottom: nothing
        {vk::tab, 0, 1},              // round to the top
        {vk::tab, keymod::shift, 8},  // and back
        {vk::tab, keymod::shift, 7},
        {vk::up, 0, 6},
        {vk::left, 0, 5},
        {vk::tab, 0, 6},
        {vk::tab, keymod::shift | keymod::ctrl, 5},
    };
    for (const Step& s : steps) {
        const std::vector<std::uint32_t> before = rig.lese.surface().pixels();
        const int was = rig.lese.list().selectedEntry;
        rig.key(s.key, s.mods);
        SCOPED_TRACE("key " + std::to_string(s.key) + " from entry " + std::to_string(was));
        EXPECT_EQ(rig.lese.list().selectedEntry, s.entry);
        EXPECT_EQ(framedEntry(rig), s.entry);
        if (was == s.entry) {
            EXPECT_TRUE(rig.lese.surface().pixels() == before) << "drew something";
        }
    }
    EXPECT_TRUE(rig.lese.LabelOK.visible());
    EXPECT_TRUE(rig.sounds().empty());
}

TEST(AnswerEntry, InitialsStepThroughTheNamesInListOrderAndWarnOtherwise) {
    // Norden, Nordosten, Osten, Südosten, Süden, Südwesten, Westen, Nordwesten
    ReadRig rig;
    rig.startItems();
    struct Step {
        int key, mods, entry, warnings;
    };
    const Step steps[] = {
        {'N', 0, 2, 0},
        {'N', 0, 8, 0},
        {'N', 0, 1, 0},  // round again
        {'S', 0, 4, 0},
        {'S', 0, 5, 0},
        {'S', 0, 6, 0},
        {'S', 0, 4, 0},
        {'O', 0, 3, 0},
        {'O', 0, 3, 0},                    // the only O, selected already: no sound
        {'X', 0, 3, 1},                    // begins no name
        {'5', 0, 3, 2},                    //
        {97, 0, 3, 3},                     // keypad 1 reads as "a", upper-cased A: no name
        {'W', keymod::shift, 7, 3},        // the letter counts with any modifier
        {vk::shift, keymod::shift, 7, 3},  // modifiers alone are no letters
        {vk::control, keymod::ctrl, 7, 3},
        {vk::menu, keymod::alt, 7, 3},
    };
    for (const Step& s : steps) {
        rig.key(s.key, s.mods);
        SCOPED_TRACE("key " + std::to_string(s.key));
        EXPECT_EQ(rig.lese.list().selectedEntry, s.entry);
        EXPECT_EQ(framedEntry(rig), s.entry);
        EXPECT_EQ(warnings(rig), s.warnings);
    }
    EXPECT_EQ(rig.sounds().size(), 3u) << "nothing but warnings";
    EXPECT_TRUE(rig.lese.LabelOK.visible());
}

TEST(AnswerEntry, EnterAnswersAndTheSelectionCarriesToTheNextItem) {
    ReadRig rig;
    rig.startItems();
    rig.key('S');
    rig.key(vk::enter);
    EXPECT_FALSE(rig.lese.LabelOK.visible());
    EXPECT_TRUE(rig.lese.LabelWeiter.visible());
    EXPECT_TRUE(rig.lese.Labelfeedback.visible());
    rig.key(vk::enter);  // a continue key now
    EXPECT_EQ(rig.lese.LabelAufno.caption, "2/3");
    EXPECT_EQ(framedEntry(rig), 4);
    rig.key(vk::enter);  // answers with the entry chosen last time
    rig.click(rig.lese.LabelWeiter);
    rig.click(rig.lese.LabelOK);
    EXPECT_EQ(rig.lese.LabelAufno.caption, "3/3");
    EXPECT_TRUE(rig.lese.LabelWeiter.visible());
    // Columns: block, item, exercise, rotation, needle, housing, answer, target, response, ...
    const auto rows = rig.trialRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows)
        EXPECT_EQ(row[8], "4") << row[1];
}

TEST(AnswerEntry, DuringTheFeedbackOnlyContinueAndCancelAct) {
    ReadRig rig;
    rig.startItems();
    rig.key(vk::enter);
    const std::vector<std::uint32_t> feedback = rig.lese.surface().pixels();
    const std::size_t sounds = rig.sounds().size();  // the praise, if the answer was right
    const auto [x, y] = rig.entryCentre(3);
    for (int key : {vk::down, vk::up, vk::tab, int{'N'}, int{'X'}, vk::left, vk::right, vk::space})
        rig.key(key);
    rig.press(x, y);
    rig.doubleClick(x, y);
    rig.click(rig.lese.LabelAufno);
    EXPECT_EQ(rig.lese.list().selectedEntry, 1);
    EXPECT_TRUE(rig.lese.surface().pixels() == feedback);
    EXPECT_EQ(rig.sounds().size(), sounds) << "not even the warning";
    EXPECT_TRUE(rig.lese.LabelWeiter.visible());
    EXPECT_EQ(rig.program.results.lastItemAnswered, 1);

    rig.key(vk::add);
    EXPECT_EQ(rig.lese.LabelAufno.caption, "2/3");
    EXPECT_TRUE(rig.lese.LabelOK.visible());
    rig.key(vk::enter);
    rig.key(altX, keymod::alt);
    ASSERT_TRUE(rig.ended);
    EXPECT_EQ(rig.status, 0);
    EXPECT_TRUE(rig.record().starts_with("\"c\",2,3,\"A\",3,128,0\r\n")) << rig.record();
}

TEST(AnswerEntry, PressesOnTheList) {
    ReadRig rig;
    rig.startItems();
    FormLesePeilrad& f = rig.lese;
    const ScreenMetrics& m = rig.program.metrics;
    const double left = scalePosX(m, 480), top = scalePosY(m, 100);
    struct Step {
        const char* what;
        double x, y;
        int button;
        int entry;
        bool answered;
    };
    auto centre = [&rig](int k) { return rig.entryCentre(k); };
    const Step steps[] = {
        {"press on entry 3 frames it", centre(3).first, centre(3).second, mousebutton::left, 3, false},
        {"on the top edge", left + 20, top, mousebutton::left, 3, false},
        {"on the left edge", left, centre(5).second, mousebutton::left, 3, false},
        {"beside the list", left - 30, centre(5).second, mousebutton::left, 3, false},
        {"right button on entry 6", centre(6).first, centre(6).second, mousebutton::right, 6, false},
        {"again on the framed entry: answers", centre(6).first + 5, centre(6).second - 5, mousebutton::left,
         6, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        InputEvent down;
        down.kind = InputEvent::Kind::MouseDown;
        down.button = s.button;
        down.newClick = true;
        down.x = s.x;
        down.y = s.y;
        rig.backend.queueInput(down);
        rig.mouse(InputEvent::Kind::MouseUp, s.x, s.y);
        EXPECT_EQ(f.list().selectedEntry, s.entry);
        EXPECT_EQ(framedEntry(rig), s.entry);
        EXPECT_EQ(f.LabelOK.visible(), !s.answered);
    }
    ASSERT_EQ(rig.trialRows().size(), 1u);
    EXPECT_EQ(rig.trialRows()[0][8], "6");

    // Next item: entry 6 is framed from the last one, so one press on it answers at once.
    rig.key(vk::enter);
    rig.press(centre(6).first, centre(6).second);
    EXPECT_FALSE(f.LabelOK.visible());
}

TEST(AnswerEntry, ADoubleClickAnswersWithTheEntryUnderIt) {
    ReadRig rig;
    rig.startItems();
    FormLesePeilrad& f = rig.lese;
    const auto [x, y] = rig.entryCentre(7);
    rig.doubleClick(x, y);
    EXPECT_FALSE(f.LabelOK.visible());
    EXPECT_EQ(f.list().selectedEntry, 7);
    rig.key(vk::enter);
    // A double click on the framed entry: the first press answers, the double click finds the
    // item answered and does nothing.
    rig.doubleClick(x, y);
    EXPECT_FALSE(f.LabelOK.visible());
    rig.key(vk::enter);
    EXPECT_EQ(f.LabelAufno.caption, "3/3");
    const auto rows = rig.trialRows();
    ASSERT_EQ(rows.size(), 2u) << rig.trials();
    EXPECT_EQ(rows[0][8], "7");
    EXPECT_EQ(rows[1][8], "7");
}

// A press, an arrow key and a press again on the same entry, quick enough to pair as a double
// click: the frame must show the entry that Enter then answers with.
TEST(AnswerEntry, ADoubleClickAfterTheFrameMovedByKeyFramesItsEntry) {
    ReadRig rig;
    rig.startItems();
    FormLesePeilrad& f = rig.lese;
    const auto [x, y] = rig.entryCentre(5);
    rig.press(x, y);
    rig.key(vk::up);
    ASSERT_EQ(framedEntry(rig), 4);
    rig.mouse(InputEvent::Kind::MouseDown, x, y, false);
    rig.mouse(InputEvent::Kind::MouseUp, x, y, false);
    EXPECT_TRUE(f.LabelOK.visible());
    EXPECT_EQ(f.list().selectedEntry, 5);
    EXPECT_EQ(framedEntry(rig), 5);
    rig.key(vk::enter);
    const auto rows = rig.trialRows();
    ASSERT_EQ(rows.size(), 1u) << rig.trials();
    EXPECT_EQ(rows[0][8], "5");
}

// A trainee who clicks an entry while the next item is still being drawn and again right after:
// the first press is taken up unheard, so the second arrives as the second press of a double
// click. It must act on the entry it is on, not on where the press of the previous item was.
TEST(AnswerEntry, ADoubleClickWhoseFirstPressCameWhileTheItemWasDrawnActsAsAPress) {
    ReadRig rig;
    rig.startItems();
    FormLesePeilrad& f = rig.lese;
    const auto [x3, y3] = rig.entryCentre(3);
    rig.press(x3, y3);  // frames 3
    rig.after(1);
    rig.press(x3, y3);  // answers 3; the last press the form heard lies on entry 3
    ASSERT_FALSE(f.LabelOK.visible());
    rig.after(1);

    const auto [x5, y5] = rig.entryCentre(5);
    auto queue = [&rig](InputEvent::Kind kind, int code, double x, double y) {
        InputEvent e;
        e.kind = kind;
        e.code = code;
        e.x = x;
        e.y = y;
        rig.backend.queueInput(e);
    };
    // The continue key with a press on entry 5 right behind it: the item's event pump takes it up.
    queue(InputEvent::Kind::KeyDown, vk::enter, 0, 0);
    queue(InputEvent::Kind::KeyUp, vk::enter, 0, 0);
    queue(InputEvent::Kind::MouseDown, 0, x5, y5);
    queue(InputEvent::Kind::MouseUp, 0, x5, y5);
    rig.after(0);
    ASSERT_EQ(f.LabelAufno.caption, "2/3");
    ASSERT_TRUE(f.LabelOK.visible());
    // The press again, soon enough to pair with the one the pump took.
    rig.mouse(InputEvent::Kind::MouseDown, x5, y5, false);
    rig.mouse(InputEvent::Kind::MouseUp, x5, y5, false);
    EXPECT_TRUE(f.LabelOK.visible()) << "answered with entry " << f.list().selectedEntry;
    EXPECT_EQ(f.list().selectedEntry, 5);
    EXPECT_EQ(framedEntry(rig), 5);
    EXPECT_EQ(rig.trialRows().size(), 1u) << rig.trials();
    // A press on it now answers with it.
    rig.after(1);
    rig.press(x5, y5);
    EXPECT_FALSE(f.LabelOK.visible());
    const auto rows = rig.trialRows();
    ASSERT_EQ(rows.size(), 2u) << rig.trials();
    EXPECT_EQ(rows[1][8], "5");
}

TEST(AnswerEntry, KeysThatArriveWhileTheItemIsDrawnDoNothingButCancel) {
    ReadRig rig({}, 3, 0, 2);  // with the swing
    rig.startItems();
    rig.key(vk::enter);
    // The continue key and, right behind it, keys that the item's event pumps take up.
    rig.keys({vk::add, vk::down, vk::down, int{'W'}, vk::enter});
    EXPECT_EQ(rig.lese.LabelAufno.caption, "2/3");
    EXPECT_TRUE(rig.lese.LabelOK.visible()) << "not answered";
    EXPECT_EQ(rig.lese.list().selectedEntry, 1);
    EXPECT_EQ(rig.trialRows().size(), 1u);

    // The cancel key acts even then.
    rig.key(vk::enter);
    for (auto [code, mods] : {std::pair{vk::add, 0}, std::pair{altX, keymod::alt}}) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.code = code;
        e.mods = mods;
        rig.backend.queueInput(e);
    }
    rig.after(0);
    ASSERT_TRUE(rig.ended);
    EXPECT_EQ(rig.lese.LabelAufno.caption, "3/3");
    EXPECT_TRUE(rig.record().starts_with("\"c\",2,")) << rig.record();
}

}  // namespace
}  // namespace peilrad
