#include "run/results_file.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/numbers.h"
#include "platform/run_error.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::TempSuite;

TEST(ResultsFile, ResultsRecordOfACompletedReadBlock) {
    TempSuite suite;
    Program p;
    suite.attach(p);
    p.settings.pathLines[9] = "exch\\";
    p.task.modeWord = 129;
    RunResults& r = p.results;
    r.meanError = 15;
    r.meanErrorFirstHalf = 0;
    r.meanErrorSecondHalf = 30;
    r.meanTime = 2.25;
    r.meanTimeRight = 1.5;
    r.rightCount = 8;
    r.wrongCount = 2;
    r.wrongAtHalf = 0;
    r.meanTimeFirstHalf = 2;
    r.meanTimeSecondHalf = 2.5;
    r.itemNo = 11;
    r.runInfoFlags = 144;
    r.userChoiceFlags = 16;
    r.reportedOptions = 285;
    r.resultConstant = 0.125;
    r.errorList = numberText(0) + "," + numberText(45) + "," + numberText(0) + ",";
    r.timeList = numberText(1.5f) + "," + numberText(0.75f) + "," + numberText(2.0f) + ",";
    p.settings.currentFileName = "something else";
    writeResults(p);
    EXPECT_EQ(
        suite.read("exch/R.DAT"),
        "\"g\",15,0,30,2.25,1.5,8,2,0,-999,-30000,-30000,-30000,2,2.5,-99999,11,3,\"A\",1583,\"\",144,16,285,"
        "129,28,-999,-30000,0.125\r\n"
        "\"e\",10\r\n"
        " 0, 45, 0, 1.5, .75, 2,\r\n");
    EXPECT_EQ(r.itemNo, 10);
    EXPECT_EQ(r.resultMask, 1583);
    EXPECT_EQ(p.settings.currentFileName, "");
    EXPECT_FALSE(std::filesystem::exists(suite / ("exch/R.DAT.tmp" + std::to_string(::getpid()))));
}

TEST(ResultsFile, SetExerciseReportsItsStepAndTheUntouchedConstant) {
    RunResults r;
    TaskDefinition t;
    t.needleStep = 15;
    r.itemNo = 4;
    std::string text = resultsRecordText(r, t);
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "\"g\",-999,-999,-999,-999,-999,-999,-999,-999,-999,-30000,15,-30000,-99999,-99999,-99999,4,3,"
              "\"A\",0,"
              "\"\",0,0,0,0,28,-999,-30000,-99999");
}

TEST(ResultsFile, CancelRecordReplacesTheFileAndPlaysTheCancelSound) {
    TempSuite suite;
    Program p;
    suite.attach(p);
    p.settings.pathLines[9] = "EXCH\\";  // any case
    p.settings.cancelSoundFile = "sounds\\all\\bang1.wav";
    std::vector<std::filesystem::path> played;
    p.services.playSound = [&played](const std::filesystem::path& f) { played.push_back(f); };
    testing::writeBytes(suite / "exch/R.DAT", "an old, much longer record of an earlier run\r\n\r\n\r\n");
    struct Case {
        bool samplePhase;
        int lastItem;
        const char* record;
    };
    for (const Case& c : {Case{false, 7, "\"c\",7,3,\"A\",5,128,0\r\n 0,1,\r\n"},
                          Case{true, 3, "\"c\",0,3,\"A\",5,128,0\r\n 0,1,\r\n"}}) {
        p.task.modeWord = 5;
        p.results.runInfoFlags = 128;
        p.results.samplePhase = c.samplePhase;
        p.results.lastItemAnswered = static_cast<std::int16_t>(c.lastItem);
        p.results.errorList = " 0,";
        p.results.timeList = "1,";
        writeCancel(p);
        EXPECT_EQ(suite.read("exch/R.DAT"), c.record);
    }
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].filename(), "bang1.wav");
}

// The menu program must see the old record or the whole new one, never a half-written file: the
// record goes to a new file that then takes the name. A second name of the old file (a hard link)
// keeps the old record and the new R.DAT is another file; a record written into the old file
// would show through that link.
TEST(ResultsFile, RecordsReplaceTheOldFileInsteadOfWritingIntoIt) {
    struct Case {
        const char* writer;
        std::function<void(Program&)> write;
        const char* start;  // of the new record
    };
    const Case cases[] = {{"cancel", writeCancel, "\"c\","}, {"results", writeResults, "\"g\","}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        TempSuite suite;
        Program p;
        suite.attach(p);
        p.settings.pathLines[9] = "exch\\";
        p.results.itemNo = 1;
        const std::string old = "\"c\",4,3,\"A\",129,128,0\r\n 0,\r\n";
        testing::writeBytes(suite / "exch/R.DAT", old);
        std::filesystem::create_hard_link(suite / "exch/R.DAT", suite / "exch/old-record");

        c.write(p);

        EXPECT_EQ(suite.read("exch/old-record"), old);
        EXPECT_TRUE(suite.read("exch/R.DAT").starts_with(c.start)) << suite.read("exch/R.DAT");
        EXPECT_EQ(std::filesystem::hard_link_count(suite / "exch/R.DAT"), 1u);
        EXPECT_EQ(std::filesystem::hard_link_count(suite / "exch/old-record"), 1u);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(suite / "exch"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"R.DAT", "old-record"})) << "no temporary file left";
    }
}

// Names a temporary file might have are taken (a link to another file, a folder with something
// in it, a FIFO, at the names an earlier version used, R.DAT.tmp and the process id): the record
// goes into a fresh file of its own, never through what holds a name, and none of them keeps it
// from being written; what others put there is left alone.
TEST(ResultsFile, TakenTemporaryNamesNeitherTakeNorBlockTheRecord) {
    TempSuite suite;
    Program p;
    suite.attach(p);
    p.settings.pathLines[9] = "exch\\";
    testing::writeBytes(suite / "elsewhere", "keep");
    const std::string pid = std::to_string(::getpid());
    std::filesystem::create_symlink(suite / "elsewhere", suite / "exch/R.DAT.tmp");
    std::filesystem::create_directories(suite / ("exch/R.DAT.tmp" + pid + "/inside"));
    ASSERT_EQ(::mkfifo((suite / "exch/R.DAT.tmp0").c_str(), 0644), 0);
    const mode_t mask = ::umask(022);
    writeCancel(p);
    ::umask(mask);
    EXPECT_EQ(suite.read("elsewhere"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(suite / "exch/R.DAT"));
    EXPECT_EQ(suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",0,0,0\r\n\r\n");
    EXPECT_EQ(
        (std::filesystem::status(suite / "exch/R.DAT").permissions() & std::filesystem::perms::others_read),
        std::filesystem::perms::others_read)
        << "the menu program may read it as another user";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(suite / "exch"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"R.DAT", "R.DAT.tmp", "R.DAT.tmp0", "R.DAT.tmp" + pid}));
}

TEST(ResultsFile, UnwritableFolderIsAFault) {
    TempSuite suite;
    Program p;
    suite.attach(p);
    p.settings.pathLines[9] = "missing\\";
    EXPECT_THROW(writeCancel(p), RunError);
    EXPECT_EQ(p.settings.currentFileName, "missing\\R.DAT") << "the fault names the file";
}

}  // namespace
}  // namespace peilrad
