// The event loop with forms, labels and timers, driven by the headless backend's script.

#include "platform/event_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "headless_rig.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/timer.h"

namespace peilrad {
namespace {

using testing::HeadlessRig;
using testing::Log;

// A form whose handlers write to a log and may do more.
class LoggingForm : public Form {
public:
    // The form keeps only a reference to the log, so the Log must outlive it; each test declares
    // its Log before its forms, so the forms are destroyed first.
    LoggingForm(EventLoop& loop, std::string name, Log& log) : Form(loop, std::move(name)), log_(log) {}

    // Optional hooks for the tests. Each overridden handler writes its log line first and calls
    // its hook only if one is set, so an unset hook still leaves its trace.
    std::function<void()> onActivate;
    std::function<void(int, int)> onKeyDown;
    std::function<void(int, int)> onKeyUp;
    std::function<void(int)> onKeyPress;
    std::function<void()> onPaint;

protected:
    // Tests that compare only the events a script causes drop the first two entries, which come
    // from this load and the first activation.
    void Form_Load() override { note("load"); }
    void Form_Activate() override {
        note("activate");
        if (onActivate) onActivate();
    }
    // Paints write no log line, so repaints never disturb the exact log comparisons; only a test
    // that sets the hook counts them.
    void Form_Paint() override {
        if (onPaint) onPaint();
    }
    // The line is written before the hook runs, so the key-down still shows when its hook unloads
    // or hides the form, or ends the program.
    void Form_KeyDown(int keyCode, int shift) override {
        note("keydown " + std::to_string(keyCode) + " " + std::to_string(shift));
        if (onKeyDown) onKeyDown(keyCode, shift);
    }
    void Form_KeyUp(int keyCode, int shift) override {
        note("keyup " + std::to_string(keyCode) + " " + std::to_string(shift));
        if (onKeyUp) onKeyUp(keyCode, shift);
    }
    void Form_KeyPress(int keyAscii) override {
        note("keypress " + std::to_string(keyAscii));
        if (onKeyPress) onKeyPress(keyAscii);
    }
    // The form's own mouse events are logged with the form's name in front, which gives "form form
    // down" for a form named "form".
    void Form_MouseDown(int, int, double, double) override { note("form down"); }
    void Form_MouseUp(int, int, double, double) override { note("form up"); }
    void Form_Click() override { note("form click"); }
    void Form_DblClick() override { note("form dblclick"); }

private:
    void note(const std::string& what) { log_.push_back(name() + " " + what); }
    Log& log_;
};

// The callbacks capture the label and the log by reference; both are locals that live until the
// test returns.
void logLabel(Label& l, Log& log) {
    l.onMouseDown = [&l, &log](const MouseEvent&) { log.push_back(l.name() + " down"); };
    l.onMouseUp = [&l, &log](const MouseEvent&) { log.push_back(l.name() + " up"); };
    l.onClick = [&l, &log] { log.push_back(l.name() + " click"); };
    l.onDblClick = [&l, &log] { log.push_back(l.name() + " dblclick"); };
}

// A label covers x from left to left + width - 1, as the ranges noted in DoubleClickArea show
// (left 10, width 30 gives 10..39).
void place(Label& l, double left, double top, double width, double height) {
    l.left = left;
    l.top = top;
    l.width = width;
    l.height = height;
}

// The click runs showModal inside the opener's label handler. The modal form gets the keys until
// Esc unloads it, and only then does showModal return to the rest of the handler.
TEST(ModalForm, NestedLoopReturnsOnUnloadAndTheOpenerIsActivatedAfterItsCallReturns) {
    HeadlessRig rig("click LabelOpen\nkey 65\nkey 27\n");
    Log log;
    LoggingForm opener(rig.loop, "opener", log);
    LoggingForm modal(rig.loop, "modal", log);
    Label open(opener, "LabelOpen");
    place(open, 10, 10, 40, 20);
    // The last entry records whether the opener is already the active form when showModal returns.
    open.onClick = [&] {
        log.push_back("opening");
        modal.showModal();
        log.push_back("modal returned");
        log.push_back(opener.loop().activeForm() == &opener ? "opener on top" : "opener not on top");
    };
    // Key-downs other than Esc only reach the log, so key 65 leaves the modal form open.
    modal.onKeyDown = [&](int code, int) {
        if (code == 27) modal.unload();
    };

    // run returns the program's exit code; nothing here calls endProgram, and the run ends with 0.
    EXPECT_EQ(rig.loop.run(opener), 0);

    // Esc's character belonged to the modal form and went with it; its key-up comes to the
    // opener, before the opener's activation.
    Log want = {"opener load",    "opener activate",    "opening",           "modal load",
                "modal activate", "modal keydown 65 0", "modal keyup 65 0",  "modal keydown 27 0",
                "modal returned", "opener on top",      "opener keyup 27 0", "opener activate"};
    EXPECT_EQ(log, want);
    EXPECT_FALSE(modal.loaded());
}

// endProgram inside the nested loop ends both loops at once: run returns the code given to
// endProgram, and both forms end unloaded.
TEST(ModalForm, EndingTheProgramInsideTheModalLoopSkipsTheRestOfTheOpener) {
    HeadlessRig rig("click LabelOpen\nkey 27\n");
    Log log;
    LoggingForm opener(rig.loop, "opener", log);
    LoggingForm modal(rig.loop, "modal", log);
    Label open(opener, "LabelOpen");
    place(open, 10, 10, 40, 20);
    open.onClick = [&] {
        modal.showModal();
        log.push_back("after the modal form");
    };
    // Any key-down in the modal form ends the program with code 3, so the script's Esc is enough.
    modal.onKeyDown = [&](int, int) { rig.loop.endProgram(3); };

    EXPECT_EQ(rig.loop.run(opener), 3);
    // The rest of the opener's handler after showModal never runs.
    EXPECT_EQ(std::count(log.begin(), log.end(), "after the modal form"), 0);
    EXPECT_FALSE(opener.loaded());
    EXPECT_FALSE(modal.loaded());
}

// Load runs at once inside show(), before "handed over", while activation is queued and comes
// after the key-up.
TEST(HandOver, ShowingAnotherFormAndHidingTheFirstActivatesTheNewOneOnce) {
    HeadlessRig rig("key 13\n");
    Log log;
    LoggingForm first(rig.loop, "first", log);
    LoggingForm second(rig.loop, "second", log);
    // The first form is shown and hidden inside its own key-down, so the new form is loaded while
    // that handler is still running.
    first.onKeyDown = [&](int, int) {
        second.show();
        first.hide();
        log.push_back("handed over");
    };
    // The hook records the first form's state at activation time: hidden, yet still loaded, since
    // hide() does not unload.
    second.onActivate = [&] {
        log.push_back(std::string("first ") + (first.visible() ? "visible" : "hidden") +
                      (first.loaded() ? " loaded" : " unloaded"));
    };

    rig.loop.run(first);

    // Enter's character is lost with the hidden form; its key-up goes to the new active form,
    // and the activation waits behind the input that was queued before it.
    Log want = {"first load",  "first activate",    "first keydown 13 0", "second load",
                "handed over", "second keyup 13 0", "second activate",    "first hidden loaded"};
    EXPECT_EQ(log, want);
}

// The turn-button repeat: the first tick after 500 ms switches to 100 ms by setting the interval
// to 0 and then to 100, which restarts the period.
struct RepeatCase {
    // Copied as it stands into a "wait" line of the script, in seconds.
    const char* wait;
    int ticks;
};

// Lets gtest name a failing parameter by its wait rather than by its bytes.
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << "wait " << c.wait;
}

class RepeatTimer : public ::testing::TestWithParam<RepeatCase> {};

// Ticks fall at 0.5, 0.6, 0.7 … s. A 0.95 s wait gives 5 ticks, 0.99 s still gives 5, and 1.0 s
// gives 6: a tick due exactly at the end of the wait fires. A 0.45 s wait gives none.
TEST_P(RepeatTimer, WaitFiresAsManyTicksAsRealTimeWould) {
    HeadlessRig rig(std::string("wait ") + GetParam().wait + "\n");
    Log log;
    LoggingForm form(rig.loop, "form", log);
    Timer timer2(form, "Timer2");
    bool fast = false;
    std::vector<double> ticks;
    timer2.onTick = [&] {
        // now() is the loop's clock, which the script's waits advance, so tick times come out
        // exact to within rounding.
        ticks.push_back(rig.loop.now());
        if (!fast) {
            fast = true;
            // Setting 0 and then 100 restarts the period at this tick's time, so the next tick is
            // due 0.1 s later, at 0.6 s.
            timer2.setInterval(0);
            timer2.setInterval(100);
        }
    };
    timer2.setInterval(500);
    timer2.setEnabled(true);

    rig.loop.run(form);

    // ASSERT stops the test on a wrong count before the loop below compares times index by index.
    ASSERT_EQ(static_cast<int>(ticks.size()), GetParam().ticks);
    // Tick i is expected at 0.5 + 0.1·i s; the small tolerance absorbs rounding in the double
    // arithmetic.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], 0.5 + 0.1 * static_cast<double>(i), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Waits, RepeatTimer,
                         ::testing::Values(RepeatCase{"0.45", 0}, RepeatCase{"0.5", 1}, RepeatCase{"0.95", 5},
                                           RepeatCase{"0.99", 5}, RepeatCase{"1.0", 6}));

// The timer is never enabled explicitly yet fires, so a new timer starts enabled; the idle timer
// shows that interval 0 keeps an enabled timer silent.
TEST(TimerInterval, SettingZeroThenAnIntervalRestartsThePeriodFromNow) {
    // A 300 ms timer reset at 0.25 s to 0 and then 100 ms fires at 0.35 s, not at 0.3 s.
    HeadlessRig rig("wait 0.25\nkey 65\nwait 0.2\n");
    Log log;
    LoggingForm form(rig.loop, "form", log);
    Timer timer(form, "Timer");
    // Its tick count is checked at the end of the run, after the full 0.45 s.
    Timer idle(form, "Idle");  // enabled, interval 0: never fires
    std::vector<double> ticks;
    int idleTicks = 0;
    timer.onTick = [&] { ticks.push_back(rig.loop.now()); };
    idle.onTick = [&] { ++idleTicks; };
    timer.setInterval(300);
    // The key comes at 0.25 s, before the first 300 ms tick. The reset makes the next tick due at
    // 0.25 + 0.1 = 0.35 s, then at 0.45 s, and the run ends there.
    form.onKeyDown = [&](int, int) {
        timer.setInterval(0);
        timer.setInterval(100);
    };

    rig.loop.run(form);

    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], 0.35, 1e-9);
    EXPECT_NEAR(ticks[1], 0.45, 1e-9);
    EXPECT_EQ(idleTicks, 0);
}

// The key arrives at 0 s; its tick is due at 0.1 s.
TEST(TimerInterval, DisablingWithdrawsATickThatIsAlreadyQueued) {
    // The key-down handler busy-waits past the tick's time, so the tick queues behind the
    // key-up; the key-up disables the timer, which must withdraw that tick.
    HeadlessRig rig("key 65\nwait 1\n");
    Log log;
    LoggingForm form(rig.loop, "form", log);
    Timer timer(form, "Timer");
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    timer.setInterval(100);
    // busyWait advances the clock by 0.15 s without handling events, so the 0.1 s tick becomes due
    // while this handler still runs.
    form.onKeyDown = [&](int, int) { rig.loop.busyWait(0.15); };
    // The key-up was queued ahead of the tick, so it runs first; disabling here must remove the
    // already-queued tick.
    form.onKeyUp = [&](int, int) { timer.setEnabled(false); };
    rig.loop.run(form);
    // Zero ticks also covers the following one-second wait, in which the disabled timer stays
    // silent.
    EXPECT_EQ(ticks, 0);
}

// A script and the events it must produce.
struct ScriptCase {
    const char* name;
    const char* script;
    // The log entries expected after the form's load and activation.
    Log want;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseOrder : public ::testing::TestWithParam<ScriptCase> {};

// The labels lie at x 10..39 and 60..89, so a point such as (100, 80) hits neither and goes to the
// form itself.
TEST_P(MouseOrder, EventsArriveInTheWindowsOrder) {
    HeadlessRig rig(GetParam().script);
    Log log;
    LoggingForm form(rig.loop, "form", log);
    Label a(form, "LabelA");
    Label b(form, "LabelB");
    place(a, 10, 10, 30, 20);
    place(b, 60, 10, 30, 20);
    logLabel(a, log);
    logLabel(b, log);

    rig.loop.run(form);

    // Drops "form load" and "form activate".
    Log got(log.begin() + 2, log.end());  // after load and activate
    EXPECT_EQ(got, GetParam().want);
}

// A double-click logs down, up, click, then dblclick in place of a second down, then up. A press
// and release on different places, or one leaving the label, gives down and up only, with no
// click.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseOrder,
    ::testing::Values(
        ScriptCase{"DoubleClickOnLabel",
                   "dblclick LabelA\n",
                   {"LabelA down", "LabelA up", "LabelA click", "LabelA dblclick", "LabelA up"}},
        ScriptCase{
            "DoubleClickOnForm",
            "mouse dblclick 100 80\n",
            {"form form down", "form form up", "form form click", "form form dblclick", "form form up"}},
        ScriptCase{"ClickOnLabel", "click LabelB\n", {"LabelB down", "LabelB up", "LabelB click"}},
        ScriptCase{
            "ReleaseOnAnotherLabelIsNoClick", "press LabelA\nrelease LabelB\n", {"LabelA down", "LabelA up"}},
        ScriptCase{
            "ReleaseOffTheLabelIsNoClick", "press LabelA\nmouse up 100 80\n", {"LabelA down", "LabelA up"}},
        ScriptCase{"TwoClicksAreNoDoubleClick",
                   "click LabelA\nclick LabelA\n",
                   {"LabelA down", "LabelA up", "LabelA click", "LabelA down", "LabelA up", "LabelA click"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The two labels overlap at x 20..39. A press at (25, 15) goes to the label created later; once
// the key hides it, the same press falls to the one below.
TEST(MouseOrder, HiddenLabelsTakeNoPressAndTheLaterLabelLiesOnTop) {
    HeadlessRig rig("mouse down 25 15\nmouse up 25 15\nkey 72\nmouse down 25 15\nmouse up 25 15\n");
    Log log;
    LoggingForm form(rig.loop, "form", log);
    Label under(form, "LabelUnder");
    Label over(form, "LabelOver");
    place(under, 10, 10, 30, 20);
    place(over, 20, 10, 30, 20);
    logLabel(under, log);
    logLabel(over, log);
    // Every key-down hides the upper label, so after key 72 only the lower one can take the press.
    form.onKeyDown = [&](int, int) { over.hide(); };

    rig.loop.run(form);

    Log want = {"form load",       "form activate",     "LabelOver down",  "LabelOver up",
                "LabelOver click", "form keydown 72 0", "form keyup 72 0", "LabelUnder down",
                "LabelUnder up",   "LabelUnder click"};
    EXPECT_EQ(log, want);
}

// The release at (25, 15) still reaches the hidden label, which logs "up" but no click.
TEST(MouseOrder, TheReleaseReachesALabelHiddenWhilePressed) {
    // A turn button hidden while it is held must still hear its release, or its repeat timer
    // would run on.
    HeadlessRig rig("press LabelA\nkey 72\nmouse up 25 15\n");
    Log log;
    LoggingForm form(rig.loop, "form", log);
    Label a(form, "LabelA");
    place(a, 10, 10, 30, 20);
    logLabel(a, log);
    form.onKeyDown = [&](int, int) { a.hide(); };

    rig.loop.run(form);

    Log want = {"form load",         "form activate",   "LabelA down",
                "form keydown 72 0", "form keyup 72 0", "LabelA up"};
    EXPECT_EQ(log, want);
}

// Presses of the real window, one after another: each is pressed and released `afterMs` after
// the one before, at (x, y).
struct Press {
    // Milliseconds the virtual clock advances before this press.
    int afterMs;
    double x, y;
    // Left unless a case gives another button.
    int button = mousebutton::left;
};

struct PairCase {
    const char* name;
    std::vector<Press> presses;
    Log want;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleClickArea : public ::testing::TestWithParam<PairCase> {};

// Both presses of a pair must come within 500 ms of each other, at most 4 pixels apart in x and in
// y, with the same button and on the same control. Once a pair has made a double-click, the next
// press starts a new pair.
TEST_P(DoubleClickArea, OnlyASecondPressSoonNearAndOnTheSameControlIsADoubleClick) {
    HeadlessRig rig("");
    Log log;
    LoggingForm form(rig.loop, "form", log);
    Label a(form, "LabelA");
    Label b(form, "LabelB");
    place(a, 10, 10, 30, 20);  // x 10..39
    place(b, 40, 10, 30, 20);  // x 40..69: the next row of a list, as it were
    logLabel(a, log);
    logLabel(b, log);
    // Showing the form and running doEvents handles its load and activation, and clearing the log
    // leaves only the presses' events to compare.
    form.show();
    rig.loop.doEvents();
    log.clear();
    for (const Press& p : GetParam().presses) {
        // The clock takes nanoseconds; afterMs is widened to 64 bits before it is multiplied by a
        // million.
        rig.backend.virtualClock().advanceBy(std::int64_t{p.afterMs} * 1'000'000);
        // One event object serves for the press and the release, so both carry the same position
        // and button and come at the same clock time.
        InputEvent e;
        e.kind = InputEvent::Kind::MouseDown;
        e.x = p.x;
        e.y = p.y;
        e.button = p.button;
        rig.backend.queueInput(e);
        e.kind = InputEvent::Kind::MouseUp;
        rig.backend.queueInput(e);
        // Each pair is handled before the clock moves on, so the next press's time is measured
        // from this one.
        rig.loop.doEvents();
    }
    EXPECT_EQ(log, GetParam().want);
}

// Expected logs: one click on LabelA, a double-click on LabelA, and two separate clicks on LabelA.
const Log clickA = {"LabelA down", "LabelA up", "LabelA click"};
const Log doubleA = {"LabelA down", "LabelA up", "LabelA click", "LabelA dblclick", "LabelA up"};
const Log twiceA = {"LabelA down", "LabelA up", "LabelA click", "LabelA down", "LabelA up", "LabelA click"};

// Edge cases: 500 ms pairs but 501 ms does not; an offset of 4 pixels in x and in y pairs but 5 in
// either does not; 3 pixels onto the next label does not pair; presses 3 and 4 form a second
// double-click.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickArea,
    ::testing::Values(PairCase{"SamePlaceSoon", {{0, 20, 15}, {100, 20, 15}}, doubleA},
                      PairCase{"FourPixelsAwayAtTheEndOfTheTime", {{0, 20, 15}, {500, 24, 19}}, doubleA},
                      PairCase{"FourPixelsAwayTheOtherWay", {{0, 20, 15}, {100, 16, 11}}, doubleA},
                      PairCase{"FivePixelsAway", {{0, 20, 15}, {100, 25, 15}}, twiceA},
                      PairCase{"FivePixelsDown", {{0, 20, 12}, {100, 20, 17}}, twiceA},
                      PairCase{"TwentyPixelsAwayOnTheSameLabel", {{0, 12, 15}, {100, 32, 15}}, twiceA},
                      PairCase{"TooLate", {{0, 20, 15}, {501, 20, 15}}, twiceA},
                      PairCase{"OnTheNextControlThreePixelsAway",
                               {{0, 38, 15}, {100, 41, 15}},
                               {"LabelA down", "LabelA up", "LabelA click", "LabelB down", "LabelB up",
                                "LabelB click"}},
                      PairCase{"OtherButton", {{0, 20, 15}, {100, 20, 15, mousebutton::right}}, twiceA},
                      PairCase{"AThirdPressIsNewAndAFourthPairsWithIt",
                               {{0, 20, 15}, {100, 20, 15}, {100, 20, 15}, {100, 20, 15}},
                               {"LabelA down", "LabelA up", "LabelA click", "LabelA dblclick", "LabelA up",
                                "LabelA down", "LabelA up", "LabelA click", "LabelA dblclick", "LabelA up"}},
                      PairCase{"OnTheFreeForm",
                               {{0, 100, 80}, {100, 102, 81}},
                               {"form form down", "form form up", "form form click", "form form dblclick",
                                "form form up"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

class KeyEvents : public ::testing::TestWithParam<ScriptCase> {};

// The form is named "f", which keeps the expected lines short.
TEST_P(KeyEvents, CodesModifiersAndTypedCharacters) {
    HeadlessRig rig(GetParam().script);
    Log log;
    LoggingForm form(rig.loop, "f", log);
    rig.loop.run(form);
    Log got(log.begin() + 2, log.end());
    EXPECT_EQ(got, GetParam().want);
}

// Shift values 1, 2 and 4 go with Shift, Ctrl and Alt in these cases. Ctrl+C types 3, Enter types
// 13, and Alt or a plain letter types nothing. A "type" line gives keypresses only, with no
// key-down or key-up.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyEvents,
    ::testing::Values(
        ScriptCase{"AltLetterIsKeyDownOnly", "key 88 4\n", {"f keydown 88 4", "f keyup 88 4"}},
        ScriptCase{
            "CtrlLetterTypesAControlCode", "key 67 2\n", {"f keydown 67 2", "f keypress 3", "f keyup 67 2"}},
        ScriptCase{
            "EnterTypesCarriageReturn", "key 13\n", {"f keydown 13 0", "f keypress 13", "f keyup 13 0"}},
        ScriptCase{"ShiftTab", "key 9 1\n", {"f keydown 9 1", "f keypress 9", "f keyup 9 1"}},
        ScriptCase{"LetterKeyTypesNothingByItself", "key 65\n", {"f keydown 65 0", "f keyup 65 0"}},
        ScriptCase{"TypeGivesWindows1252Codes",
                   "type a Ä€\n",
                   {"f keypress 97", "f keypress 32", "f keypress 196", "f keypress 128"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The loop gives a typed character to the form in the page set for the run and drops one that
// page lacks.
TEST(KeyPress, TypedCharactersInTheRunsWindowsPage) {
    // Expected keypresses for the typed text "исaśł€ä" in each Windows page. A page lacking a
    // letter drops it: 1251 keeps и, с, a and € (136); 1250 keeps a, ś, ł, € (128) and ä; 1252
    // keeps a, € and ä.
    struct Case {
        const char* page;
        Log want;
    };
    const Case cases[] = {
        {"1251", {"f keypress 232", "f keypress 241", "f keypress 97", "f keypress 136"}},
        {"1250", {"f keypress 97", "f keypress 156", "f keypress 179", "f keypress 128", "f keypress 228"}},
        {"1252", {"f keypress 97", "f keypress 128", "f keypress 228"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A fresh rig for each page, so its page is set on the loop before the run starts.
        HeadlessRig rig("type исaśł€ä\n");
        rig.loop.setAnsiCodePage(c.page);
        Log log;
        LoggingForm form(rig.loop, "f", log);
        rig.loop.run(form);
        EXPECT_EQ(Log(log.begin() + 2, log.end()), c.want);
    }
}

// "type ab" queues both characters. The handler for 'a' busy-waits, and its doEvents handles the
// already-pending 'b' before "a done", while key 66 is handled only after the handler has
// returned.
TEST(DoEvents, RunsInputThatIsAlreadyPendingInsideALongHandler) {
    HeadlessRig rig("type ab\nkey 66\n");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    form.onKeyPress = [&](int c) {
        if (c != 'a') return;
        rig.loop.busyWait(0.84);
        rig.loop.doEvents();
        log.push_back("a done");
    };
    rig.loop.run(form);
    Log want = {"f load", "f activate",     "f keypress 97", "f keypress 98",
                "a done", "f keydown 66 0", "f keyup 66 0"};
    EXPECT_EQ(log, want);
}

// Hiding the label leaves a repaint pending, and the 0.06 s wait makes the 50 ms tick due. One
// doEvents call must run exactly one tick, one paint and one present, so the checks sit inside the
// handler.
TEST(DoEvents, RunsDueTicksAndPendingRepaintsAndPresents) {
    HeadlessRig rig("key 65\n");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    Label l(form, "LabelL");
    place(l, 0, 0, 10, 10);
    Timer t(form, "T");
    int ticks = 0, paints = 0;
    t.onTick = [&] { ++ticks; };
    t.setInterval(50);
    form.onPaint = [&] { ++paints; };
    form.onKeyDown = [&](int, int) {
        const int paintsBefore = paints, presentsBefore = rig.backend.presentCount();
        l.hide();
        rig.loop.busyWait(0.06);
        rig.loop.doEvents();
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(paints, paintsBefore + 1);
        EXPECT_EQ(rig.backend.presentCount(), presentsBefore + 1);
    };
    rig.loop.run(form);
}

// Both characters arrive at 0.3 s. 'x' busy-waits 0.5 s, so 'y' is handled at 0.8 s while
// eventTime still gives its 0.3 s arrival.
TEST(InputStamps, HandlersReadTheArrivalTimeNotTheHandlingTime) {
    HeadlessRig rig("wait 0.3\ntype xy\n");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    std::vector<std::pair<double, double>> seen;  // (arrival, now)
    form.onKeyPress = [&](int c) {
        seen.emplace_back(rig.loop.eventTime(), rig.loop.now());
        if (c == 'x') rig.loop.busyWait(0.5);
    };
    rig.loop.run(form);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].first, 0.3, 1e-9);
    EXPECT_NEAR(seen[1].first, 0.3, 1e-9);  // arrived with x, handled half a second later
    EXPECT_NEAR(seen[1].second, 0.8, 1e-9);
}

// show() and hide() change the title at once, without running the loop; hiding the second form
// returns the title to the first form's caption.
TEST(Title, IsTheCaptionOfTheActiveForm) {
    HeadlessRig rig("");
    Log log;
    LoggingForm first(rig.loop, "first", log), second(rig.loop, "second", log);
    first.caption = "quindel";
    second.caption = "QUINDEL";
    first.show();
    EXPECT_EQ(rig.backend.title(), "quindel");
    second.show();
    EXPECT_EQ(rig.backend.title(), "QUINDEL");
    second.hide();
    EXPECT_EQ(rig.backend.title(), "quindel");
}

// Once the script runs out, the loop calls onCloseRequest, and run returns the code the handler
// gives to endProgram.
TEST(CloseRequest, TheEndOfTheScriptAsksTheProgramToClose) {
    HeadlessRig rig("key 65\n");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    rig.loop.onCloseRequest = [&] {
        log.push_back("close");
        rig.loop.endProgram(7);
    };
    EXPECT_EQ(rig.loop.run(form), 7);
    EXPECT_EQ(log.back(), "close");
}

TEST(CloseRequest, SigtermAsksTheProgramToCloseBeforeTheRestOfTheScript) {
    HeadlessRig rig("key 65\nkey 66\n");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    // A stop signal comes from outside, to the process, and is taken on a thread of its own:
    // the handler waits until it has been taken.
    form.onKeyDown = [](int, int) {
        ::kill(::getpid(), SIGTERM);
        // The loop spins while SIGTERM is still pending, that is, not yet taken by the signal
        // thread, then sleeps 50 ms so the loop sees the request before the next script line.
        for (sigset_t pending; ::sigpending(&pending) == 0 && sigismember(&pending, SIGTERM);)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    rig.loop.onCloseRequest = [&] {
        log.push_back("close");
        rig.loop.endProgram(5);
    };
    EXPECT_EQ(rig.loop.run(form), 5);
    // The request is handled once, after key 65 and before key 66.
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "f keydown 65 0"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "f keydown 66 0"), 0);
}

// The handler ignores the request, and the enabled 1 s timer keeps the run from ending by itself;
// run throws runtime_error rather than waiting forever.
TEST(CloseRequest, AProgramThatIgnoresItIsStoppedInsteadOfHanging) {
    HeadlessRig rig("");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    Timer t(form, "T");
    t.setInterval(1000);
    rig.loop.onCloseRequest = [] {};
    EXPECT_THROW(rig.loop.run(form), std::runtime_error);
}

TEST(Script, NamingAControlThatIsNotVisibleIsAnError) {
    HeadlessRig rig("click LabelGone\n");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    Label l(form, "LabelGone");
    place(l, 0, 0, 10, 10);
    l.hide();
    // A click on a hidden control must throw ScriptError whose message names the script's line and
    // the control.
    try {
        rig.loop.run(form);
        FAIL() << "a click on a hidden control was accepted";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("LabelGone"), std::string::npos) << e.what();
    }
}

TEST(Services, MessageBoxAndSoundReachTheBackend) {
    HeadlessRig rig("key 65\n");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    form.onKeyDown = [&](int, int) {
        rig.loop.messageBox("peilrad\nform1:load", "Fehler");
        rig.loop.playSound("sound/warn.wav");
    };
    rig.loop.run(form);
    // The backend records a message box as caption, "|", then text, and keeps each played sound's
    // path.
    EXPECT_EQ(rig.backend.messages(), (std::vector<std::string>{"Fehler|peilrad\nform1:load"}));
    EXPECT_EQ(rig.backend.recordedSound().played(), (std::vector<std::string>{"sound/warn.wav"}));
}

// Unloading the only form in its key-down ends the run with 0 and disables its timer, so the 100
// ms timer never fires.
TEST(Unload, UnloadingTheLastFormEndsTheRunAndStopsItsTimers) {
    HeadlessRig rig("key 65\nwait 5\n");
    Log log;
    LoggingForm form(rig.loop, "f", log);
    Timer t(form, "T");
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    t.setInterval(100);
    form.onKeyDown = [&](int, int) { form.unload(); };
    EXPECT_EQ(rig.loop.run(form), 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(t.enabled());
    EXPECT_FALSE(rig.backend.scriptDone());  // the run ended before the wait
}

}  // namespace
}  // namespace peilrad
