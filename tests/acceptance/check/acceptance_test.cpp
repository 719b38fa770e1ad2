// Whole runs as the trainee and the menu program meet them: the program started through
// tools/launch in an SDL window on a private Xvfb (tests/window/run_under_xvfb.sh), driven only by
// real X key and mouse events from xdotool, and judged only by what it leaves behind: R.DAT,
// errwin.dat, the trial log and the screen. The answers are chosen by hand for the items that
// seed 7 gives with the demo texts (level 1): the read exercise's right entries are 8 in the
// sample item and 6, 7, 2 in the main block; the set exercise's needle has index 6, so with the
// rotation of 108 degrees its housing must point at 18 in the sample item and at 108, 153, 63 in
// the main block, starting from 243, and 288, 108, 288. A step forward turns the housing by 45
// degrees clockwise (its direction goes down by 45).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "acceptance/check/launched_run.h"
#include "acceptance/check/record_match.h"
#include "acceptance/check/screen_layout.h"
#include "acceptance/check/x_user.h"

namespace peilrad::acceptance {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace ui = layout;

const fs::path root = fs::path(PEILRAD_BINARY_DIR) / "acceptance";
constexpr auto runTime = 30s;

const std::string trialHeader =
    "block,item,exercise,rotation,needle_index,housing_index,answer_index,target_direction,response,"
    "error_deg,time_s\n";

// A mean of the results record against the mean of `count` answer times of its list, from
// `from` on, to the precision in which the list writes them.
void expectMean(double mean, const std::vector<double>& times, std::size_t from, std::size_t count,
                const char* what) {
    double sum = 0;
    for (std::size_t k = from; k < from + count; ++k)
        sum += times[k];
    EXPECT_NEAR(mean, sum / static_cast<double>(count), 1e-4) << what;
}

class Acceptance : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run me through tests/window/run_under_xvfb.sh";
    }

    void TearDown() override {
        if (HasFailure() && run_) {
            std::printf("run folder %s\nprocesses of the run:\n%s", run_->folder().c_str(),
                        run_->processes().c_str());
            std::fflush(stdout);
            // The windows on the X server and where the program's threads are.
            const std::string group = std::to_string(run_->group());
            const std::string cmd = "xwininfo -root -tree | head -20; for p in $(pgrep -g " + group +
                                    " peilrad); do gdb -p $p -batch -ex 'thread apply all bt' 2>/dev/null | "
                                    "grep -E '^#|^Thread' | head -80; done";
            std::system(cmd.c_str());
        }
    }

    void start(const std::string& name, std::vector<std::string> args) {
        user_ = std::make_unique<XUser>(root / "shots" / name);
        ASSERT_TRUE(user_->connected()) << "no X server at DISPLAY " << std::getenv("DISPLAY");
        args.insert(args.end(), {"--seed", "7"});
        run_ = std::make_unique<LaunchedRun>(root / "runs" / name, args);
        ASSERT_TRUE(user_->park());
    }

    // The run has ended by itself with status 0, written no error log line, and left `rdat`.
    RecordMatch ended(const std::string& rdat) {
        const int status = run_->waitForEnd(runTime);
        EXPECT_EQ(status, 0) << run_->file("launch.out");
        EXPECT_FALSE(run_->has("errwin.dat")) << run_->file("errwin.dat");
        const RecordMatch m = matchRecord(run_->file("R.DAT"), rdat);
        EXPECT_TRUE(m.ok) << "R.DAT " << m.why;
        return m;
    }

    void expectTrials(const std::string& rows) {
        const RecordMatch m = matchRecord(run_->file("trials.csv"), trialHeader + rows);
        EXPECT_TRUE(m.ok) << "trial log " << m.why;
    }

    XUser& user() { return *user_; }

    std::unique_ptr<XUser> user_;
    std::unique_ptr<LaunchedRun> run_;
};

TEST_F(Acceptance, WholeReadRunWithSampleBlockAnsweredByKeysClickAndDoubleClick) {
    start("read_run", {"--exercise", "read", "--items", "3", "--samples", "1", "--probe-choices"});
    ASSERT_TRUE(user().waitFor("offer", ui::offerShown));
    ASSERT_TRUE(user().click(ui::yesButton));
    ASSERT_TRUE(user().park());

    // The sample item, answered at once with the entry framed from the start.
    ASSERT_TRUE(user().waitFor("sample_item",
                               [](const Shot& s) { return ui::readAnswerable(s) && ui::framed(s, 1); }));
    ASSERT_TRUE(user().key("Return"));
    ASSERT_TRUE(user().waitFor("sample_feedback", ui::readFeedback));
    ASSERT_TRUE(user().key("KP_Add"));

    // The sample-phase screen: the instructions again by their key, then on by a click.
    ASSERT_TRUE(user().waitFor("probe_choices", ui::probeChoicesShown));
    ASSERT_TRUE(user().key("a"));
    ASSERT_TRUE(user().waitFor("probe_instructions", ui::probeInstructionsShown));
    ASSERT_TRUE(user().click(ui::probeContinue));
    ASSERT_TRUE(user().park());

    // Item 1 by keys, from entry 1: S to 4 and 5 (the names N N O S S S W N), Tab to 6 and 7,
    // Shift+Tab back to 6, Up to 5, X begins no name. Entry 5 against 6: 45 degrees.
    ASSERT_TRUE(
        user().waitFor("item1", [](const Shot& s) { return ui::readAnswerable(s) && ui::framed(s, 1); }));
    ASSERT_TRUE(user().key("s s Tab Tab shift+Tab Up x"));
    ASSERT_TRUE(user().waitFor("item1_entry5", [](const Shot& s) { return ui::framed(s, 5); }));
    ASSERT_TRUE(user().key("Return"));
    ASSERT_TRUE(user().waitFor("item1_feedback", ui::readFeedback));
    ASSERT_TRUE(user().key("Return"));

    // Item 2 by clicks: the first frames entry 3, a second one (after the double-click interval)
    // on the framed entry answers. Entry 3 against 7: 180 degrees.
    ASSERT_TRUE(user().waitFor("item2", ui::readAnswerable));
    const auto firstClick = std::chrono::steady_clock::now();
    ASSERT_TRUE(user().click(ui::listEntry(3)));
    ASSERT_TRUE(user().waitFor("item2_entry3", [](const Shot& s) { return ui::framed(s, 3); }));
    std::this_thread::sleep_until(firstClick + 700ms);
    ASSERT_TRUE(user().click(ui::listEntry(3)));
    ASSERT_TRUE(user().waitFor("item2_feedback", ui::readFeedback));
    ASSERT_TRUE(user().click(ui::readContinue));
    ASSERT_TRUE(user().park());

    // Item 3 by a double click on entry 2, the right one.
    ASSERT_TRUE(user().waitFor("item3", ui::readAnswerable));
    ASSERT_TRUE(user().doubleClick(ui::listEntry(2)));
    ASSERT_TRUE(user().waitFor("item3_feedback",
                               [](const Shot& s) { return ui::readFeedback(s) && ui::framed(s, 2); }));
    ASSERT_TRUE(user().park());
    ASSERT_TRUE(user().key("plus"));

    // Errors 45, 180, 0; the half is after item 2 (3 / 2 rounds to the even 2). Offered: the
    // sample block and the sample-phase choices (128 + 16 + 512); taken: both (16 + 512).
    const RecordMatch m = ended(
        "\"g\",75,112.5,0,{t},{t},1,2,2,-999,-30000,-30000,-30000,{t},{t},-99999,4,3,\"A\",1583,\"\",656,528,"
        "285,"
        "193,28,-999,-30000,0.125\r\n"
        "\"e\",3\r\n"
        " 45, 180, 0, {t}, {t}, {t},\r\n");
    if (m.ok) {
        const std::vector<double>& t = m.times;  // mean, mean right, first half, second half, t1..t3
        expectMean(t[0], t, 4, 3, "mean time");
        EXPECT_NEAR(t[1], t[4] + t[5] + t[6], 1e-4) << "time per right answer, one right";
        expectMean(t[2], t, 4, 2, "mean time of the first half");
        expectMean(t[3], t, 6, 1, "mean time of the second half");
    }
    expectTrials(
        "sample,1,read,108,2,3,7,,1,45,{t}\n"
        "main,1,read,108,2,5,5,,5,45,{t}\n"
        "main,2,read,108,2,4,6,,3,180,{t}\n"
        "main,3,read,108,2,1,1,,2,0,{t}\n");
}

TEST_F(Acceptance, WholeSetRunTurnedWithHeldButtonsAndArrowKeys) {
    start("set_run", {"--exercise", "set", "--items", "3", "--samples", "1", "--probe-choices"});
    ASSERT_TRUE(user().waitFor("offer", ui::offerShown));
    ASSERT_TRUE(user().key("j"));

    // The sample item: forward held for a second turns on by itself; once released the housing
    // stays where it is.
    ASSERT_TRUE(user().waitFor("sample_item", ui::setAnswerable));
    const Shot before = user().screen();
    ASSERT_TRUE(user().hold(ui::forwardButton, 1.0));
    ASSERT_TRUE(user().waitForStill("sample_released", ui::compassLeft, ui::compassTop, ui::compassRight,
                                    ui::compassBottom, 400ms));
    EXPECT_FALSE(
        user().screen().sameIn(before, ui::compassLeft, ui::compassTop, ui::compassRight, ui::compassBottom))
        << "the held button did not turn the housing";
    ASSERT_TRUE(user().park());
    ASSERT_TRUE(user().key("Return"));
    ASSERT_TRUE(user().waitFor("sample_feedback", ui::setFeedback));
    ASSERT_TRUE(user().click(ui::setContinue));

    ASSERT_TRUE(user().waitFor("probe_choices", ui::probeChoicesShown));
    ASSERT_TRUE(user().click(ui::startExerciseChoice));
    ASSERT_TRUE(user().park());

    // Item 1, from 288 towards 108: forward held briefly three times (153), Down one step back
    // (198), then the OK button: 90 degrees off.
    ASSERT_TRUE(user().waitFor("item1", ui::setAnswerable));
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(user().hold(ui::forwardButton, 0.2));
    ASSERT_TRUE(user().key("Down"));
    ASSERT_TRUE(user().click(ui::setOk));
    ASSERT_TRUE(user().waitFor("item1_feedback", ui::setFeedback));
    ASSERT_TRUE(user().park());
    ASSERT_TRUE(user().key("Return"));

    // Item 2, from 108 towards 153: Right twice forward (18), Left three times back (153): right.
    ASSERT_TRUE(user().waitFor("item2", ui::setAnswerable));
    ASSERT_TRUE(user().key("Right Right Left Left Left Return"));
    ASSERT_TRUE(user().waitFor("item2_feedback", ui::setFeedback));
    ASSERT_TRUE(user().key("plus"));

    // Item 3, from 288 towards 63: back held briefly (333), Down and Up cancel out: 90 off.
    ASSERT_TRUE(user().waitFor("item3", ui::setAnswerable));
    ASSERT_TRUE(user().hold(ui::backButton, 0.2));
    ASSERT_TRUE(user().park());
    ASSERT_TRUE(user().key("Down Up Return"));
    ASSERT_TRUE(user().waitFor("item3_feedback", ui::setFeedback));
    ASSERT_TRUE(user().click(ui::setContinue));

    // Errors 90, 0, 90, half after item 2; step 45; the sample-phase choices offered, only the
    // sample block taken.
    const RecordMatch m = ended(
        "\"g\",60,45,90,{t},{t},1,2,1,-999,-30000,45,-30000,{t},{t},-99999,4,3,\"A\",1583,\"\",656,16,285,"
        "128,28,"
        "-999,-30000,-99999\r\n"
        "\"e\",3\r\n"
        " 90, 0, 90, {t}, {t}, {t},\r\n");
    if (m.ok) {
        const std::vector<double>& t = m.times;
        expectMean(t[0], t, 4, 3, "mean time");
        EXPECT_NEAR(t[1], t[4] + t[5] + t[6], 1e-4) << "time per right answer, one right";
        expectMean(t[2], t, 4, 2, "mean time of the first half");
        expectMean(t[3], t, 6, 1, "mean time of the second half");
    }
    // The held button's steps depend on how long the X server took; past the first it is in the
    // fast phase, so it cannot have stopped at 243 (none) or 198 (one step).
    const std::string trials = run_->file("trials.csv");
    const std::string sampleRow = "sample,1,set,108,6,3,6,18,";
    const std::size_t at = trials.find(sampleRow);
    ASSERT_NE(at, std::string::npos) << trials;
    const int response = std::atoi(trials.c_str() + at + sampleRow.size());
    EXPECT_NE(response, 243) << trials;
    EXPECT_NE(response, 198) << trials;
    const std::string mainRows = trials.substr(trials.find('\n', at) + 1);
    const RecordMatch rows = matchRecord(mainRows,
                                         "main,1,set,108,6,4,0,108,198,90,{t}\n"
                                         "main,2,set,108,6,0,1,153,153,0,{t}\n"
                                         "main,3,set,108,6,4,7,63,333,90,{t}\n");
    EXPECT_TRUE(rows.ok) << "trial log " << rows.why;
}

TEST_F(Acceptance, TheConfiguredCancelKeyEndsTheMainBlockWithTheCancelRecord) {
    start("cancel_key",
          {"--exercise", "read", "--items", "3", "--samples", "0", "--no-offer", "--cancel-key", "ctrl-q"});
    ASSERT_TRUE(user().waitFor("start", ui::startContinueShown));
    ASSERT_TRUE(user().key("Return"));
    // Alt+X is a cancel key of the suite, but not the one configured here.
    ASSERT_TRUE(user().waitFor("item1", ui::readAnswerable));
    ASSERT_TRUE(user().key("alt+x Return"));
    ASSERT_TRUE(user().waitFor("item1_feedback", ui::readFeedback));
    ASSERT_TRUE(user().key("KP_Add"));
    ASSERT_TRUE(user().waitFor("item2", ui::readAnswerable));
    ASSERT_TRUE(user().key("ctrl+q"));
    // Entry 1 against 8: 45 degrees; only the run fact is offered (128), nothing taken.
    ended(
        "\"c\",1,3,\"A\",193,128,0\r\n"
        " 45, {t},\r\n");
}

TEST_F(Acceptance, TheCancelMarkEndsTheSampleBlockWithTheCancelRecord) {
    start("cancel_mark", {"--exercise", "set", "--items", "3", "--samples", "2"});
    ASSERT_TRUE(user().waitFor("offer", ui::offerShown));
    ASSERT_TRUE(user().key("shift+j"));
    ASSERT_TRUE(user().waitFor("sample_item1", ui::setAnswerable));
    ASSERT_TRUE(user().key("Return"));
    ASSERT_TRUE(user().waitFor("sample_feedback", ui::setFeedback));
    ASSERT_TRUE(user().key("KP_Add"));
    ASSERT_TRUE(user().waitFor("sample_item2", ui::setAnswerable));
    ASSERT_TRUE(user().click(ui::cancelMark));
    // In the sample block the last answered item counts as 0; the lists hold the sample answer
    // (243 against 18: 135 degrees). Offered and taken: the sample block.
    ended(
        "\"c\",0,3,\"A\",128,144,16\r\n"
        " 135, {t},\r\n");
}

}  // namespace
}  // namespace peilrad::acceptance
