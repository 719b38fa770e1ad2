// The items of a read block as the trainee sees them: the counter, the selection frame carried
// from item to item, the cancel mark on every item screen in both drawing strategies, the
// random and fixed indices, and the blocks around the sample-phase screen.

#include <cmath>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "display/system_colours.h"
#include "read_exercise/read_rig.h"

namespace peilrad {
namespace {

using testing::ReadRig;
using testing::Settings;

// The cancel mark at LabelCancel 619, 4, 16, 14 on a 640 x 480 screen: its bevel, face and cross.
void expectCancelMark(const Surface& s, const std::string& when) {
    // Samples the top-left bevel, a face pixel and two pixels of the cross. SCOPED_TRACE tags any
    // failure with the screen being checked.
    SCOPED_TRACE(when);
    EXPECT_EQ(s.pixel(619, 4), systemColours.buttonHighlight);
    EXPECT_EQ(s.pixel(621, 12), systemColours.buttonFace);
    EXPECT_EQ(s.pixel(626, 10), systemColours.buttonText);  // the cross
    EXPECT_EQ(s.pixel(634, 17), systemColours.buttonText);
}

// One trial-log row, cut down to the columns these tests compare.
struct Row {
    std::string block;
    int item = 0, rotation = 0, needle = 0, housing = 0, answer = 0, response = 0, error = 0;
};

// Reads the block up to its comma, then takes numbers, swallowing each following comma into `c`.
// It assumes the columns run block, item, exercise, rotation, needle, housing, answer, target,
// response, error, and ignores anything after error.
std::vector<Row> rowsOf(const std::string& csv) {
    std::vector<Row> rows;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        Row r;
        std::string exercise, target, time;
        std::istringstream f(line);
        std::getline(f, r.block, ',');
        char c;
        f >> r.item >> c;
        std::getline(f, exercise, ',');
        f >> r.rotation >> c >> r.needle >> c >> r.housing >> c >> r.answer >> c;
        std::getline(f, target, ',');
        f >> r.response >> c >> r.error;
        rows.push_back(r);
    }
    return rows;
}

// After entry 6 is answered and continued, the next item keeps entry 6 framed in colour 2, while
// entry 1's outline returns to colour 0.
TEST(ItemSequence, CounterAndSelectionFrameFromItemToItem) {
    ReadRig rig;
    rig.startItems();
    FormLesePeilrad& f = rig.lese;
    EXPECT_TRUE(f.LabelAufno.visible());
    EXPECT_EQ(f.LabelAufno.caption, "1/3");
    EXPECT_EQ(f.list().selectedEntry, 1) << "the first item after loading frames entry 1";
    rig.answer(6);
    rig.key(vk::add);  // a continue key
    EXPECT_EQ(f.LabelAufno.caption, "2/3");
    EXPECT_EQ(f.list().selectedEntry, 6);
    const RowOutline row6 = rowOutline(f.list(), rig.program.metrics, 6);
    const RowOutline row1 = rowOutline(f.list(), rig.program.metrics, 1);
    // Ten pixels below a row's top-left corner lies on that row's left outline.
    EXPECT_EQ(f.surface().pixel(static_cast<int>(row6.left), static_cast<int>(row6.top) + 10), rig.colour(2));
    EXPECT_EQ(f.surface().pixel(static_cast<int>(row1.left), static_cast<int>(row1.top) + 10), rig.colour(0));
    EXPECT_FALSE(f.Labelfeedback.visible());
    EXPECT_FALSE(f.LabelWeiter.visible());
    EXPECT_TRUE(f.LabelOK.visible());

    ReadRig quiet(Settings{.exerciseFlags = 0});
    quiet.startItems();
    EXPECT_FALSE(quiet.lese.LabelAufno.visible()) << "without bit 7 of the exercise flags";
}

// ntPlatform is set between startUp and handOver, so the first item is already drawn with the
// chosen strategy.
TEST(ItemSequence, TheCancelMarkStaysOnEveryItemScreenInBothDrawingStrategies) {
    for (bool nt : {true, false}) {
        SCOPED_TRACE(nt ? "persistent drawing" : "repaint");
        ReadRig rig;
        rig.startUp();
        rig.program.settings.ntPlatform = nt;
        rig.handOver();
        const Surface& s = rig.lese.surface();
        // For each of the three items, Enter answers and a click on LabelWeiter continues. After
        // the third continue, the run must have ended.
        for (int item = 1; item <= 3; ++item) {
            expectCancelMark(s, "item " + std::to_string(item));
            rig.key(vk::enter);
            expectCancelMark(s, "feedback " + std::to_string(item));
            rig.click(rig.lese.LabelWeiter);
        }
        ASSERT_TRUE(rig.ended);
    }
}

// The default settings use the persistent strategy. The two rigs must match pixel for pixel, both
// on the first item and after answering entry 3.
TEST(ItemSequence, BothDrawingStrategiesDrawTheSamePictures) {
    ReadRig stored, repainted;
    stored.startUp();
    repainted.startUp();
    repainted.program.settings.ntPlatform = false;
    ASSERT_TRUE(stored.program.settings.ntPlatform);
    for (ReadRig* rig : {&stored, &repainted})
        rig->handOver();
    EXPECT_EQ(stored.lese.surface().pixels(), repainted.lese.surface().pixels()) << "item";
    for (ReadRig* rig : {&stored, &repainted})
        rig->answer(3);
    EXPECT_EQ(stored.lese.surface().pixels(), repainted.lese.surface().pixels()) << "feedback";
}

// A full invalidation repaints only the stored picture. The needle, the selection frame and the OK
// face, all drawn after the housing, disappear, and no other pixel may change.
TEST(ItemSequence, ARepaintKeepsThePictureUpToTheHousingAndDropsWhatCameAfter) {
    ReadRig rig;
    rig.startItems();
    FormLesePeilrad& f = rig.lese;
    const Surface& s = f.surface();
    const ScreenMetrics& m = rig.program.metrics;
    // A pixel of the needle (on the dial), one of the frame of entry 1 and one of the OK face.
    const CompassState& c = rig.program.compass;
    const NeedlePoint d = c.savedNeedle[2];
    const NeedlePoint b = c.savedNeedle[1];
    // The midpoint of two saved needle points lies on the needle. It must not already show colour
    // 6, which the repaint is expected to leave there.
    const int nx = (d.x + b.x) / 2, ny = (d.y + b.y) / 2;
    ASSERT_NE(s.pixel(nx, ny), rig.colour(6)) << "no needle at " << nx << "," << ny;
    const RowOutline row1 = rowOutline(f.list(), m, 1);
    const int fx = static_cast<int>(row1.left), fy = static_cast<int>(row1.top) + 10;
    ASSERT_EQ(s.pixel(fx, fy), rig.colour(2));
    const Surface before = s;

    f.invalidateAll();
    rig.after(0);
    EXPECT_EQ(s.pixel(nx, ny), rig.colour(6)) << "the needle went with the repaint";
    EXPECT_EQ(s.pixel(fx, fy), rig.colour(0)) << "the frame went with the repaint";
    // Everything else stays: the pixels that changed lie on the needle (inside the dial), on the
    // outline of row 1 or on the OK face.
    const double cx = scalePosX(m, rig.program.task.dialCentreX),
                 cy = scalePosY(m, rig.program.task.dialCentreY);
    const PixelRect ok = f.LabelOK.pixelRect();
    int lost = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (s.pixel(x, y) == before.pixel(x, y)) continue;
            ++lost;
            // A changed pixel within 51 pixels of the dial centre counts as part of the needle.
            const bool needle = std::hypot(x - cx, y - cy) <= 51;
            // A frame pixel lies on one of row 1's four edges and within its bounds.
            const bool frame = (x == fx || x == static_cast<int>(row1.right) ||
                                y == static_cast<int>(row1.top) || y == static_cast<int>(row1.bottom)) &&
                               x >= fx && x <= row1.right && y >= row1.top && y <= row1.bottom;
            EXPECT_TRUE(needle || frame || ok.contains(x, y)) << x << "," << y << " changed";
        }
    // More than 1500 changed pixels shows that the repaint really dropped the needle, the frame
    // and the OK face.
    EXPECT_GT(lost, 1500);
    expectCancelMark(s, "after the repaint");
}

TEST(ItemSequence, TheAreaFrameOutlinesANarrowerArea) {
    // A 640 x 480 area centred on 1024 x 768 starts at 192,144 and ends at 832,624. The frame is
    // therefore drawn at 191,143 and 832,624, and one pixel further out or in is not black.
    ReadRig rig(Settings{.area = "640,480"}, 3, 0, 1, "lesetest", 1024, 768);
    rig.startItems();
    const Surface& s = rig.lese.surface();
    const Rgb black{0, 0, 0};
    for (auto [x, y] : {std::pair{191, 143}, {832, 624}, {500, 143}, {191, 400}, {832, 300}, {500, 624}})
        EXPECT_EQ(s.pixel(x, y), black) << x << "," << y;
    EXPECT_NE(s.pixel(190, 142), black);
    EXPECT_NE(s.pixel(192, 144), black);
}

TEST(ItemSequence, FixedSettingsGiveTheSameAnswerEveryItem) {
    ReadRig rig({}, 5, 0, 3);  // a new rotation each item, housing fixed at 3
    rig.startUp();
    // The task file cannot fix both in the read exercise (a rotation each item makes the needle
    // random): set the needle here.
    ASSERT_EQ(rig.program.task.needleSetting, -1);
    // Needle 2 and housing 3 give answer index (2 - 3) wrapped to 7, so entry 8 is right. Each
    // Enter confirms the still-framed entry 1, one step clockwise from 8, which gives error 45.
    rig.program.task.needleSetting = 2;
    rig.handOver();
    for (int i = 0; i < 5; ++i) {
        rig.key(vk::enter);
        rig.key(vk::enter);
    }
    ASSERT_TRUE(rig.ended);
    const std::vector<Row> rows = rowsOf(rig.trials());
    ASSERT_EQ(rows.size(), 5u);
    std::set<int> rotations;
    for (const Row& r : rows) {
        EXPECT_EQ(r.needle, 2);
        EXPECT_EQ(r.housing, 3);
        EXPECT_EQ(r.answer, 7);
        EXPECT_EQ(r.response, 1);
        EXPECT_EQ(r.error, 45);
        rotations.insert(r.rotation);
    }
    EXPECT_EQ(rotations.size(), 5u) << "only the rotation changes";
}

TEST(ItemSequence, RandomIndicesNeverRepeatAcrossTheBlocks) {
    // Flags 16 + 128 offer the sample block and show the counter. The rig runs 20 main items and 4
    // sample items at level 2.
    ReadRig rig(Settings{.exerciseFlags = 16 + 128}, 20, 4, 2);  // random needle and housing
    rig.startUp();
    rig.acceptSample();
    // Three sample items are answered and continued. The fourth is answered, and the two keys that
    // follow continue it and close the sample-phase screen.
    for (int i = 0; i < 3; ++i) {
        rig.key(vk::enter);
        rig.key(vk::enter);
    }
    rig.key(vk::enter);
    rig.keys({vk::enter, vk::enter});  // ends the sample block and closes its screen
    for (int i = 0; i < 20; ++i) {
        rig.key(vk::enter);
        rig.key(vk::enter);
    }
    ASSERT_TRUE(rig.ended);
    const std::vector<Row> rows = rowsOf(rig.trials());
    // There are 4 sample rows, then 20 main rows. The no-repeat check spans the block boundary,
    // and every row keeps the first row's rotation.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[3].block, "sample");
    EXPECT_EQ(rows[4].block, "main");
    EXPECT_NE(rows[0].needle, 0);
    EXPECT_NE(rows[0].housing, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_LE(rows[i].needle, 6);
        EXPECT_LE(rows[i].housing, 6);
        if (i == 0) continue;
        EXPECT_NE(rows[i].needle, rows[i - 1].needle) << "row " << i;
        EXPECT_NE(rows[i].housing, rows[i - 1].housing) << "row " << i;
        EXPECT_EQ(rows[i].rotation, rows[0].rotation) << "one rotation for the run";
    }
}

// With a new rig per seed, both previous indices start at 0, so neither first index may be 0.
TEST(ItemSequence, TheFirstRandomIndicesOfARunAreNeverZero) {
    for (int seed = 1; seed <= 24; ++seed) {
        ReadRig rig(Settings{.seed = seed}, 1, 0, 2);
        rig.startItems();
        EXPECT_NE(rig.lese.item().needleIndex, 0) << "seed " << seed;
        EXPECT_NE(rig.lese.item().housingIndex, 0) << "seed " << seed;
    }
}

// Sample items count against the sample count, with a P suffix. The main block restarts its
// counter at 1 with an empty error list, while the launch counts stay as given.
TEST(ItemSequence, TheSampleBlockRunsWithTheSampleCountThenTheMainBlockFromOne) {
    ReadRig rig(Settings{.exerciseFlags = 16 + 128}, 3, 2);
    rig.startUp();
    rig.acceptSample();
    FormLesePeilrad& f = rig.lese;
    EXPECT_EQ(f.LabelAufno.caption, "1/2P");
    rig.key(vk::enter);
    rig.key(vk::enter);
    EXPECT_EQ(f.LabelAufno.caption, "2/2P");
    // sampleEndShown counts the callback that shows the sample-phase screen. It must stay 0 until
    // the last sample item has been answered and continued.
    EXPECT_EQ(rig.sampleEndShown, 0);
    rig.key(vk::enter);
    rig.keys({vk::enter, vk::enter});  // ends the sample block and closes its screen
    EXPECT_EQ(rig.sampleEndShown, 1);
    EXPECT_FALSE(rig.program.results.samplePhase);
    EXPECT_EQ(f.LabelAufno.caption, "1/3");
    EXPECT_EQ(rig.program.results.errorList, "") << "the main block starts empty";
    EXPECT_EQ(rig.program.launch.itemCount, 3);
    EXPECT_EQ(rig.program.launch.sampleItemCount, 2);
}

// Only item 1 is answered. When the box unloads and the exercise becomes active again, the block
// must not restart: the counter stays at 1/3, the error list keeps its single entry, and the
// continue label stays visible.
TEST(ItemSequence, AnotherFormClosingOverTheExerciseDoesNotRestartTheBlock) {
    ReadRig rig;
    rig.startItems();
    rig.key(vk::enter);
    // A modal box of the program's own, shown and closed over the exercise: the exercise becomes
    // the active form again.
    Form box(rig.loop, "box");
    box.show();
    rig.after(0);
    box.unload();
    rig.after(0);
    EXPECT_EQ(rig.lese.LabelAufno.caption, "1/3");
    EXPECT_EQ(rig.program.results.errorList.size(), 3u) << rig.program.results.errorList;
    EXPECT_TRUE(rig.lese.LabelWeiter.visible());
}

}  // namespace
}  // namespace peilrad
