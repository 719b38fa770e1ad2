// Whole runs of the set exercise through the built program, headless and scripted, from the
// start screen to the record the menu program reads. The task file is
// tests/inputs/set_exercise/stel1 (level 1: step 45; level 2: custom step 5); with the random
// seed 59 the compass is turned by 95 degrees, and the items of the run ask, in this order:
//
//   item  target  housing starts at
//   1     185     230
//   2     185       5
//   3       5     275
//   4       5     230
//   5     230     185
//
// The waits of each script are the answer times the record must show.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::commandLine;
using testing::TempSuite;

struct RunOutcome {
    int status = -1;
    std::string record;  // R.DAT
    std::string trials;  // the trial log
    std::string stderrText;
};

// The suite with the set exercise's task file and settings of seed 59, the sample offer when
// there are sample items, the item counter and the praise sound; the sample-phase screen
// without choices.
RunOutcome runSet(int level, int items, int samples, const std::string& script) {
    TempSuite suite;
    suite.replaceWith("texts/DE/stel1", "set_exercise/stel1");
    std::string settings = testing::readBytes(suite / "cfg/CVOR");
    settings = "-1,-1,2048,0,0,144,0,0,0,1,1234,59,\"frei\"\r\n" + settings.substr(settings.find('\n') + 1);
    suite.file("cfg/CVOR", settings);
    suite.file("script.txt", script);
    const std::string program = std::string(PEILRAD_BINARY_DIR) + "/peilrad";
    EXPECT_TRUE(std::filesystem::exists(program)) << "build the peilrad target first";
    const std::string shell =
        "cd '" + suite.root().string() +
        "' && PEILRAD_BACKEND=headless PEILRAD_SCREEN=640x480 PEILRAD_SCRIPT=script.txt "
        "PEILRAD_TRIALS=trials.csv '" +
        program + "' '" + commandLine("stel1", level, items, samples) + "' 2>stderr.txt";
    const int raw = std::system(shell.c_str());
    RunOutcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.record = suite.read("exch/R.DAT");
    r.trials = std::filesystem::exists(suite / "trials.csv") ? suite.read("trials.csv") : "";
    r.stderrText = suite.read("stderr.txt");
    return r;
}

const std::string trialHeader =
    "block,item,exercise,rotation,needle_index,housing_index,answer_index,target_direction,response,error_"
    "deg,"
    "time_s\n";

// Step 45, four items, no sample block: right (0), opposite (180), right, one step off (45).
TEST(SetRun, MainBlockWithTheDefaultStep) {
    const RunOutcome r = runSet(1, 4, 0, R"(key 13
# 1: 230 -> 185
wait 1.5
key 39
wait 0.5
key 13
key 13
# 2: left at 5
wait 3
key 13
key 13
# 3: 275 -> 320 -> 5 with the back button
wait 1
click Labelbackback
click Labelbackback
wait 0.25
key 13
key 107
# 4: 230 -> 275 -> 320
key 37
key 40
wait 0.75
key 13
key 13
)");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // meanError 225/4; halves (0+180)/2 and (0+45)/2; times 2, 3, 1.25, .75: mean 7/4, halves
    // 5/2 and 2/2; per right answer 7/2.
    EXPECT_EQ(
        r.record,
        "\"g\",56.25,90,22.5,1.75,3.5,2,2,1,-999,-30000,45,-30000,2.5,1,-99999,5,3,\"A\",1583,\"\",128,0,285,"
        "128,28,-999,-30000,-99999\r\n"
        "\"e\",4\r\n"
        " 0, 180, 0, 45, 2, 3, 1.25, .75,\r\n");
    EXPECT_EQ(r.trials, trialHeader +
                            "main,1,set,95,2,3,2,185,185,0,2\n"
                            "main,2,set,95,0,6,2,185,5,180,3\n"
                            "main,3,set,95,2,4,6,5,5,0,1.25\n"
                            "main,4,set,95,0,3,6,5,320,45,0.75\n");
}

// Two sample items, the sample-phase screen, then three main items: only the main block is in
// the record, and its counters start afresh.
TEST(SetRun, SampleBlockThenMainBlock) {
    const RunOutcome r = runSet(1, 3, 2, R"(# the offer accepted; the title runs out and hands over
key 74
wait 10
key 13
key 13
key 39
key 13
key 13
# the sample-phase screen
key 13
# 3: 275 -> 5
key 37
key 37
wait 4
key 13
key 13
# 4: left at 230
wait 1
key 13
key 13
# 5: 185 -> 230
key 40
wait 2.5
key 13
key 13
)");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // Errors 0, 135, 0; times 4, 1, 2.5: means 45 and 2.5, halves 135/2 and 0, 5/2 and 2.5/1.
    EXPECT_EQ(
        r.record,
        "\"g\",45,67.5,0,2.5,3.75,2,1,1,-999,-30000,45,-30000,2.5,2.5,-99999,4,3,\"A\",1583,\"\",144,16,285,"
        "128,28,-999,-30000,-99999\r\n"
        "\"e\",3\r\n"
        " 0, 135, 0, 4, 1, 2.5,\r\n");
    const std::string main =
        "main,1,set,95,2,4,6,5,5,0,4\n"
        "main,2,set,95,0,3,6,5,230,135,1\n"
        "main,3,set,95,1,2,3,230,230,0,2.5\n";
    ASSERT_TRUE(r.trials.starts_with(trialHeader + "sample,1,set,95,2,3,2,185,230,45,")) << r.trials;
    EXPECT_NE(r.trials.find("\nsample,2,set,95,0,6,2,185,320,135,"), std::string::npos) << r.trials;
    EXPECT_TRUE(r.trials.ends_with(main)) << r.trials;
}

// Step 5: the held forward button turns 5 at once and four fast steps of 9; a target of 5 set
// to 355 is 10 off, not 350.
TEST(SetRun, MainBlockWithACustomStep) {
    std::string backTo355;
    for (int i = 0; i < 16; ++i)
        backTo355 += "key 37\n";
    const RunOutcome r =
        runSet(2, 4, 0,
               "key 13\n"
               "# 1: 230 -> 185 in nine steps\n"
               "key 39\nkey 39\nkey 39\nkey 39\nkey 39\nkey 39\nkey 39\nkey 39\nkey 39\n"
               "wait 1.5\nkey 13\nkey 13\n"
               "# 2: 5 -> 0 -> 324, held for 0.95 s\n"
               "press LabelVorVor\nwait 0.95\nrelease LabelVorVor\nwait 0.3\nkey 13\nkey 13\n"
               "# 3: 275 -> 355\n" +
                   backTo355 +
                   "wait 2\nkey 13\nkey 13\n"
                   "# 4: 230 -> 225\n"
                   "key 39\nwait 0.5\nkey 13\nkey 13\n");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // Errors 0, 139, 10, 140: mean 289/4, halves 139/2 and 150/2; times 1.5, 1.25, 2, .5: mean
    // 5.25/4, halves 2.75/2 and 2.5/2, per right answer 5.25/1.
    EXPECT_EQ(r.record,
              "\"g\",72.25,69.5,75,1.3125,5.25,1,3,1,-999,-30000,5,-30000,1.375,1.25,-99999,5,3,\"A\",1583,"
              "\"\",128,0,"
              "285,144,28,-999,-30000,-99999\r\n"
              "\"e\",4\r\n"
              " 0, 139, 10, 140, 1.5, 1.25, 2, .5,\r\n");
    EXPECT_EQ(r.trials, trialHeader +
                            "main,1,set,95,2,3,2,185,185,0,1.5\n"
                            "main,2,set,95,0,6,2,185,324,139,1.25\n"
                            "main,3,set,95,2,4,6,5,355,10,2\n"
                            "main,4,set,95,0,3,6,5,225,140,0.5\n");
}

// A main block of one item has no first half (halfCount 0): the first-half values keep their
// start values. A block of none ends at once, and every mean keeps its start value.
TEST(SetRun, BlocksOfOneItemAndOfNone) {
    const RunOutcome one = runSet(1, 1, 0, "key 13\nkey 39\nwait 2\nkey 13\nkey 13\n");
    EXPECT_EQ(one.status, 0) << one.stderrText;
    EXPECT_EQ(
        one.record,
        "\"g\",0,-999,0,2,2,1,0,-999,-999,-30000,45,-30000,-99999,2,-99999,2,3,\"A\",1583,\"\",128,0,285,128,"
        "28,-999,-30000,-99999\r\n"
        "\"e\",1\r\n"
        " 0, 2,\r\n");

    const RunOutcome none = runSet(1, 0, 0, "key 13\n");
    EXPECT_EQ(none.status, 0) << none.stderrText;
    EXPECT_EQ(none.record,
              "\"g\",-999,-999,-999,-999,-999,0,0,-999,-999,-30000,45,-30000,-99999,-99999,-99999,1,3,\"A\","
              "1583,\"\","
              "128,0,285,128,28,-999,-30000,-99999\r\n"
              "\"e\",0\r\n"
              "\r\n");
    EXPECT_EQ(none.trials, "");
}

// A main block too short for halves after a sample block of two: the sample block took its
// half-time values at its first item, and none of them may reach the main block's record (no
// negative second-half means, no first half of a block that has none).
TEST(SetRun, AShortMainBlockReportsNothingOfTheSampleBlocksHalf) {
    const std::string sample = R"(key 74
wait 10
key 13
key 13
key 39
key 13
key 13
key 13
)";
    const RunOutcome one = runSet(1, 1, 2, sample + "key 37\nkey 37\nwait 4\nkey 13\nkey 13\n");
    EXPECT_EQ(one.status, 0) << one.stderrText;
    EXPECT_EQ(one.record,
              "\"g\",0,-999,0,4,4,1,0,-999,-999,-30000,45,-30000,-99999,4,-99999,2,3,\"A\",1583,\"\",144,16,"
              "285,128,"
              "28,-999,-30000,-99999\r\n"
              "\"e\",1\r\n"
              " 0, 4,\r\n");

    const RunOutcome none = runSet(1, 0, 2, sample);
    EXPECT_EQ(none.status, 0) << none.stderrText;
    EXPECT_EQ(none.record,
              "\"g\",-999,-999,-999,-999,-999,0,0,-999,-999,-30000,45,-30000,-99999,-99999,-99999,1,3,\"A\","
              "1583,\"\",144,16,285,128,28,-999,-30000,-99999\r\n"
              "\"e\",0\r\n"
              "\r\n");
}

// Cancelled with Alt+X in the second item of the main block: the cancel record names the first
// item as the last one answered.
TEST(SetRun, CancelInTheMainBlock) {
    const RunOutcome r = runSet(1, 4, 0, "key 13\nwait 1\nkey 13\nkey 13\nkey 88 4\n");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.record, "\"c\",1,3,\"A\",128,128,0\r\n 45, 1,\r\n");
}

}  // namespace
}  // namespace peilrad
