// Whole runs of the program, headless by script, from the start screen to the record in R.DAT:
// what the menu program finds, and the trial log. The test task file draws the needle at index
// 2 and the housing at random with seed 99, without rotation or swing; the answers below were
// worked out from the trial log's indices (list entry answer_index + 1 is right).

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "read_exercise/read_rig.h"

namespace peilrad {
namespace {

using testing::commandLine;
using testing::Settings;
using testing::TempSuite;

struct Outcome {
    int status = -1;
    std::string record;
    std::string trials;
    std::string errors;
};

Outcome runProgram(const Settings& settings, int items, int samples, const std::string& script) {
    TempSuite suite;
    suite.file("cfg/CVOR", testing::settingsText(settings));
    suite.replaceWith("texts/DE/lese1", "read_exercise/lesetest");
    suite.file("script.txt", script);
    const std::string program = std::string(PEILRAD_BINARY_DIR) + "/peilrad";
    EXPECT_TRUE(std::filesystem::exists(program)) << "build the peilrad target first";
    const std::string shell =
        "cd '" + suite.root().string() +
        "' && PEILRAD_BACKEND=headless PEILRAD_SCREEN=640x480 PEILRAD_SCRIPT=script.txt "
        "PEILRAD_TRIALS=trials.csv '" +
        program + "' '" + commandLine("lese1", 1, items, samples) + "' 2>stderr.txt";
    const int raw = std::system(shell.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.record = suite.read("exch/R.DAT");
    run.trials = suite.read("trials.csv");
    run.errors = suite.read("stderr.txt");
    EXPECT_FALSE(std::filesystem::exists(suite / "exch/errwin.dat"));
    return run;
}

const std::string header =
    "block,item,exercise,rotation,needle_index,housing_index,answer_index,target_direction,response,error_"
    "deg,"
    "time_s\n";

// The first items of seed 99: answer entries 1, 6, 8, 6 (housing 2, 5, 3, 5 against needle 2).

TEST(WholeRun, MainBlockOnly) {
    // Entry 1 after 1.25 s (right), entry 2 after 0.5 s (180 off), entry 3 after 2.5 s (135 off).
    const Outcome run = runProgram({}, 3, 0,
                                   "key 13\n"
                                   "wait 1.25\nkey 13\nkey 13\n"
                                   "wait 0.5\nkey 40\nkey 13\nkey 13\n"
                                   "wait 2.5\nkey 40\nkey 13\nkey 13\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.record,
              "\"g\",105,90,135,1.41666666666667,4.25,1,2,1,-999,-30000,-30000,-30000,0.875,2.5,-99999,4,3,"
              "\"A\",1583,\"\",128,0,285,3,28,-999,-30000,0.125\r\n"
              "\"e\",3\r\n"
              " 0, 180, 135, 1.25, .5, 2.5,\r\n");
    EXPECT_EQ(run.trials, header +
                              "main,1,read,0,2,2,0,,1,0,1.25\n"
                              "main,2,read,0,2,5,5,,2,180,0.5\n"
                              "main,3,read,0,2,3,7,,3,135,2.5\n");
}

TEST(WholeRun, SampleBlockThenMainBlock) {
    // The title animation takes 3.2 s of the 10 waited; the rest counts for the first sample
    // item. The sample block ends on the sample-phase screen, which the continue key closes.
    const Outcome run = runProgram({.exerciseFlags = 16 + 128}, 2, 2,
                                   "key 74\nwait 10\n"
                                   "key 13\nkey 13\n"
                                   "key 13\nkey 13\n"
                                   "key 13\n"
                                   "wait 0.75\nkey 13\nkey 13\n"
                                   "wait 1.5\nkey 40\nkey 13\nkey 13\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.record,
              "\"g\",112.5,45,180,1.125,-999,0,2,1,-999,-30000,-30000,-30000,0.75,1.5,-99999,3,3,\"A\",1583,"
              "\"\",144,16,285,3,28,-999,-30000,0.125\r\n"
              "\"e\",2\r\n"
              " 45, 180, .75, 1.5,\r\n");
    EXPECT_EQ(run.trials, header +
                              "sample,1,read,0,2,2,0,,1,0,6.8\n"
                              "sample,2,read,0,2,5,5,,1,135,0\n"
                              "main,1,read,0,2,3,7,,1,45,0.75\n"
                              "main,2,read,0,2,5,5,,2,180,1.5\n");
}

TEST(WholeRun, BlocksOfOneItemAndOfNoneKeepTheRecordValid) {
    struct Case {
        const char* what;
        int exerciseFlags, items, samples;
        const char* script;
        const char* record;
    };
    const Case cases[] = {
        // No first half: its mean time and the half-time values keep their start values.
        {"one item", 128, 1, 0, "key 13\nwait 1.25\nkey 13\nkey 13\n",
         "\"g\",0,-999,0,1.25,1.25,1,0,-999,-999,-30000,-30000,-30000,-99999,1.25,-99999,2,3,\"A\",1583,\"\","
         "128,0,"
         "285,3,28,-999,-30000,0.125\r\n\"e\",1\r\n 0, 1.25,\r\n"},
        // The sample block of two took half-time values at its first item; the main block of one
        // must not report them.
        {"one item after a sample block", 16 + 128, 1, 2,
         "key 74\nwait 10\nkey 13\nkey 13\nkey 13\nkey 13\nkey 13\nwait 1.25\nkey 13\nkey 13\n",
         "\"g\",45,-999,45,1.25,-999,0,1,-999,-999,-30000,-30000,-30000,-99999,1.25,-99999,2,3,\"A\",1583,"
         "\"\",144,"
         "16,285,3,28,-999,-30000,0.125\r\n\"e\",1\r\n 45, 1.25,\r\n"},
        {"no item", 128, 0, 0, "key 13\n",
         "\"g\",-999,-999,-999,-999,-999,0,0,-999,-999,-30000,-30000,-30000,-99999,-99999,-99999,1,3,\"A\","
         "1583,"
         "\"\",128,0,285,3,28,-999,-30000,0.125\r\n\"e\",0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = runProgram({.exerciseFlags = c.exerciseFlags}, c.items, c.samples, c.script);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.record, c.record);
        for (const char* bad : {"nan", "inf", "NaN", "Inf"})
            EXPECT_EQ(run.record.find(bad), std::string::npos);
    }
}

TEST(WholeRun, CancellingKeepsTheAnswersOfTheRunningBlock) {
    struct Case {
        const char* what;
        const char* script;
        const char* record;
        int rows;
    };
    const Case cases[] = {
        // Both sample items answered, the cancel key in the feedback of the second.
        {"in the sample block", "key 74\nwait 10\nkey 13\nkey 13\nwait 0.5\nkey 13\nkey 88 4\n",
         "\"c\",0,3,\"A\",3,144,16\r\n 0, 135, 6.8, .5,\r\n", 2},
        // Two main items answered, the cancel mark on the third item.
        {"in the main block",
         "key 74\nwait 10\nkey 13\nkey 13\nkey 13\nkey 13\nkey 13\n"
         "wait 1\nkey 13\nkey 13\nwait 2\nkey 13\nkey 13\nclick LabelCancel\n",
         "\"c\",2,3,\"A\",3,144,16\r\n 45, 135, 1, 2,\r\n", 4},
        // The script ends, as a window closed by the system: the same record.
        {"closed in the main block",
         "key 74\nwait 10\nkey 13\nkey 13\nkey 13\nkey 13\nkey 13\nwait 1\nkey 13\n",
         "\"c\",1,3,\"A\",3,144,16\r\n 45, 1,\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = runProgram({.exerciseFlags = 16 + 128}, 3, 2, c.script);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.record, c.record);
        EXPECT_TRUE(run.trials.starts_with(header));
        EXPECT_EQ(std::count(run.trials.begin(), run.trials.end(), '\n'), c.rows + 1) << run.trials;
    }
}

}  // namespace
}  // namespace peilrad
