/*
 * Checks that readSettingsFile fills LaunchSettings from a text file read through TextFileReader:
 * the suite's own settings, a built file whose records run across line ends and hold quoted
 * commas, and broken files that must throw. Records are comma-separated fields, and the tests pin
 * which field lands in which member. Sound file names are not part of the read;
 * buildSoundFileNames derives them afterwards.
 */
#include "run/settings_file.h"

#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::crlf;
using testing::inputsDir;
using testing::TempFolder;

TEST(SettingsFile, ReadsTheSuiteSettings) {
    TextFileReader file((inputsDir() / "suite/cfg/CVOR").string());
    LaunchSettings s;
    readSettingsFile(file, s);
    EXPECT_EQ(s.areaWidth, -1);
    EXPECT_EQ(s.areaHeight, -1);
    EXPECT_EQ(s.screenFlags, 2048);
    EXPECT_EQ(s.probeFlags, 1);
    EXPECT_EQ(s.exerciseFlags, 16);
    EXPECT_EQ(s.feedbackFlags, 1);
    EXPECT_EQ(s.randomSeed, 99);  // field 12 overrides field 11 (1234)
    EXPECT_EQ(s.cancelShiftCode, 8);
    EXPECT_EQ(s.cancelScanCode, 45);
    EXPECT_EQ(s.pathLines[0], "data\\");
    EXPECT_EQ(s.pathLines[9], "exch\\");
    EXPECT_EQ(s.pathLines[15], "DE");
    EXPECT_EQ(s.soundRoot, "sounds\\");
    // The text folder is derived rather than read: it ends with the language from pathLines[15]
    // followed by a backslash.
    EXPECT_EQ(textFolderOf(s), "texts\\DE\\");
    // Must follow the read; each sound file here is soundRoot, then all\\, then the file name.
    buildSoundFileNames(s);
    EXPECT_EQ(s.warnSoundFile, "sounds\\all\\warn.wav");
    EXPECT_EQ(s.praiseSoundFile, "sounds\\all\\tusch.wav");
}

TEST(SettingsFile, RecordsMaySpreadOverLinesAndPathLinesKeepCommasAndQuotes) {
    TempFolder dir;
    // Record one breaks after 800, so the reader must carry a record over to the next line. Its
    // fields are 800 and 600, exerciseFlags sixth, feedbackFlags tenth and the seed in fields 11
    // and 12, and the quoted "a,b" stays one field.
    std::vector<std::string> lines = {"800,", "600,0,0,0,128,0,0,0,1537,1.5,2.5,\"a,b\"", "1,2,3,4,5,6",
                                      "4,46,0,x,\"t\",u"};
    for (int i = 0; i < 16; ++i)
        lines.push_back(i == 3 ? "\"C:\\a,b\\\"" : "line" + std::to_string(i));
    lines.push_back("\"p\",1,\"q\",2,\"r\",\"C:\\snd, x\\\"");
    TextFileReader file(dir.file("CVOR", crlf(lines)));
    LaunchSettings s;
    readSettingsFile(file, s);
    EXPECT_EQ(s.areaWidth, 800);
    EXPECT_EQ(s.areaHeight, 600);
    EXPECT_EQ(s.exerciseFlags, 128);
    EXPECT_EQ(s.feedbackFlags, 1537);
    EXPECT_EQ(s.randomSeed, 2.5);
    EXPECT_EQ(s.cancelShiftCode, 4);
    EXPECT_EQ(s.cancelScanCode, 46);
    EXPECT_EQ(s.pathLines[0], "line0");
    EXPECT_EQ(s.pathLines[3], "\"C:\\a,b\\\"");
    EXPECT_EQ(s.pathLines[15], "line15");
    EXPECT_EQ(s.soundRoot, "C:\\snd, x\\");
}

TEST(SettingsFile, BrokenFilesFailWithTheirFault) {
    struct Case {
        const char* file;
        bool overflow;  // else the file ends too early
    };
    for (const Case& c : {Case{"cut_in_record1.txt", false}, Case{"cut_in_path_lines.txt", false},
                          Case{"no_record4.txt", false}, Case{"screen_flags_overflow.txt", true},
                          Case{"ignored_field_overflow.txt", true}}) {
        SCOPED_TRACE(c.file);
        TextFileReader file((inputsDir() / "settings_file" / c.file).string());
        LaunchSettings s;
        if (c.overflow)
            EXPECT_THROW(readSettingsFile(file, s), OverflowError);
        else
            EXPECT_THROW(readSettingsFile(file, s), EndOfFileError);
    }
}

}  // namespace
}  // namespace peilrad
