#include "texts/task_file.h"

#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "platform/run_error.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::crlf;
using testing::inputsDir;
using testing::TempFolder;

// A task file with the given text section and parameter sections after the free header.
std::string taskFile(const std::vector<std::string>& texts, const std::vector<std::string>& sections) {
    std::vector<std::string> lines = {"free header, not read", "**"};
    lines.insert(lines.end(), texts.begin(), texts.end());
    lines.insert(lines.end(), sections.begin(), sections.end());
    return crlf(lines);
}

const std::vector<std::string> standardTexts = {"t0,d1,d2,d3,d4,d5,d6,d7,d8",
                                                "read headline,set headline,wrong /",
                                                "\"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\"", "**"};

TaskDefinition read(const std::string& bytes, int level = 1, const TextConversion& conv = {}) {
    TempFolder dir;
    TextFileReader file(dir.file("task", bytes));
    TaskDefinition t;
    readTaskFile(file, static_cast<std::int16_t>(level), conv, t);
    return t;
}

TEST(TaskFile, ModeWordsAndTheFlagsTheyForce) {
    struct Case {
        const char* record;  // mode word, step, needle, housing, colour offset
        bool readExercise;
        int needleStep, needleSetting, housingSetting;
        const char* headline;
    };
    const Case cases[] = {
        // Read exercise without rotation per item: housing forced to random, step stays -30000.
        {"b1,15,2,3,0", true, -30000, 2, -1, "read headline"},
        // Rotation per item forces the needle to random, and the housing keeps its setting.
        {"b101,15,2,3,0", true, -30000, -1, 3, "read headline"},
        {"b1101,15,2,3,0", true, -30000, -1, -1, "read headline"},
        // Set exercise: the custom step, else 45 whatever the file says.
        {"b10000,15,2,3,0", false, 15, 2, 3, "set headline"},
        {"b0,15,2,3,0", false, 45, 2, 3, "set headline"},
        {"b1000,15,2,3,0", false, 45, 2, -1, "set headline"},
        {"  B10000,7,2,3,0", false, 7, 2, 3, "set headline"},
        {"17,30,2,3,0", true, -30000, 2, -1, "read headline"},  // a decimal mode word: bits 0 and 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        TaskDefinition t = read(taskFile(standardTexts, {"*", std::string(c.record) + ",*"}));
        EXPECT_EQ(t.readExercise, c.readExercise);
        EXPECT_EQ(t.needleStep, c.needleStep);
        EXPECT_EQ(t.needleSetting, c.needleSetting);
        EXPECT_EQ(t.housingSetting, c.housingSetting);
        EXPECT_EQ(t.exerciseHeadline, c.headline);
    }
    TaskDefinition all = read(taskFile(standardTexts, {"*", "b11111110,1,0,0,0,*"}));
    EXPECT_EQ(all.modeWord, 254);
    EXPECT_FALSE(all.readExercise);
    EXPECT_TRUE(all.noRotation && all.rotateEachItem && all.randomHousing && all.customStep &&
                all.figureOverDial && all.figureFillFlag && all.needleSwing);
}

TEST(TaskFile, ParameterSectionByLevel) {
    std::vector<std::string> sections = {"* one", "b1,1,0,0,0,*", "***",
                                         "* two", "b1,2,0,0,0,*", "*** three, its own heading comes next",
                                         "*",     "b1,3,0,0,0,*"};
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(read(taskFile(standardTexts, sections), level).stepValue, std::max(level, 1));
    }
    // Without a heading after the text section, a "***" line is the heading of section 1.
    EXPECT_EQ(read(taskFile(standardTexts, {"***", "b1,9,0,0,0,*"}), 1).stepValue, 9);
    EXPECT_THROW(read(taskFile(standardTexts, sections), 4), EndOfFileError);
}

TEST(TaskFile, CompassPositions) {
    struct Case {
        const char* rest;  // after the five fields of the record
        const char* modeWord;
        int dialX, dialY, housingX, housingY;
    };
    const Case cases[] = {
        {"*", "b1", 349, 310, 129, 230},
        {"-1,5,5,5,5", "b1", 349, 310, 129, 230},
        {"*", "b100001", 230, 240, 230, 240},
        {"300,200,100,120", "b1", 300, 200, 100, 120},
        {"300,200", "b100001", 300, 200, 300, 200},
        {"300\r\n200\r\n100,120", "b1", 300, 200, 100, 120},  // lines do not matter to fields
        {"0,0,0,0", "b1", 0, 0, 0, 0},
        {"x,10,20,30", "b1", 0, 10, 20, 30},  // a text without a number reads as 0, which is >= 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        TaskDefinition t =
            read(taskFile(standardTexts, {"*", std::string(c.modeWord) + ",45,0,0,0," + c.rest}));
        EXPECT_EQ(t.dialCentreX, c.dialX);
        EXPECT_EQ(t.dialCentreY, c.dialY);
        EXPECT_EQ(t.housingCentreX, c.housingX);
        EXPECT_EQ(t.housingCentreY, c.housingY);
    }
}

TEST(TaskFile, TextSectionFieldsQuotesAndEndMarker) {
    // Stands for a code page in which "#" shows as "*" and letters as capitals.
    auto conv = [](std::string_view t) {
        std::string s(t);
        for (char& c : s)
            c = c == '#' ? '*' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    // Without conversion: a comma splits an unquoted text, quotes keep it whole.
    TaskDefinition t = read(taskFile({"a, b ,\"c, d\"", "\"**\"", "x"}, {"*", "b1,1,0,0,0,*"}));
    EXPECT_EQ(t.taskLines[0], "a");
    EXPECT_EQ(t.taskLines[1], "b");
    EXPECT_EQ(t.taskLines[2], "c, d");
    EXPECT_EQ(t.taskLines[3], "**");
    EXPECT_EQ(t.lastTextLine, 2);
    EXPECT_EQ(t.taskLines[4], "");
    // A single "*" does not end the texts; the marker is tested after conversion.
    TaskDefinition u = read(taskFile({"*", "**x"}, {"*", "b1,1,0,0,0,*"}));
    EXPECT_EQ(u.lastTextLine, 0);
    EXPECT_EQ(u.taskLines[1], "**x");
    TaskDefinition v = read(taskFile({"t,#*,x"}, {"*", "b1,1,0,0,0,*"}), 1, conv);
    EXPECT_EQ(v.taskLines[0], "T");
    EXPECT_EQ(v.taskLines[1], "**");
    EXPECT_EQ(v.lastTextLine, 0) << "the marker is tested after conversion";
    EXPECT_EQ(v.modeWordText, "b1") << "parameters are not converted";
    // No marker among 31 fields: lastTextLine stays 0 and the search starts after field 31.
    std::vector<std::string> many;
    for (int i = 0; i < 32; ++i)
        many.push_back('f' + std::to_string(i));  // a char: "f" + ... trips GCC 12 -O3 -Wrestrict
    TaskDefinition w = read(taskFile(many, {"*", "b1,6,0,0,0,*"}));
    EXPECT_EQ(w.lastTextLine, 0);
    EXPECT_EQ(w.taskLines[30], "f30");
    EXPECT_EQ(w.stepValue, 6);
}

// A blank line in the text section is an empty text that keeps its place: here the read
// headline of a set-exercise file, so the set headline, the wrong-answer message and the colour
// line stay where the parameter record expects them.
TEST(TaskFile, BlankLineInTheTextSectionIsAnEmptyText) {
    TextFileReader file((inputsDir() / "task_file/blank_line_in_texts.txt").string());
    TaskDefinition t;
    readTaskFile(file, 1, {}, t);
    EXPECT_EQ(t.taskLines[8], "Nordwesten");
    EXPECT_EQ(t.taskLines[9], "");
    EXPECT_EQ(t.taskLines[10], "Stelle die Richtung ein");
    EXPECT_EQ(t.exerciseHeadline, "Stelle die Richtung ein");
    EXPECT_EQ(t.taskLines[11], "Falsch, um / Grad daneben");
    EXPECT_EQ(t.lastTextLine, 12);
    EXPECT_EQ(colourLine(t), "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
}

TEST(TaskFile, ColourLineIsFoundRelativeToTheLastText) {
    TaskDefinition t = read(taskFile({"a,b,c,d", "**"}, {"*", "b1,1,0,0,-1,*"}));
    EXPECT_EQ(colourLine(t), "c");
    TaskDefinition far = read(taskFile({"a,b,c,d", "**"}, {"*", "b1,1,0,0,27,*"}));
    EXPECT_EQ(colourLine(far), "");
    for (const char* off : {"28", "-4"}) {
        TaskDefinition out = read(taskFile({"a,b,c,d", "**"}, {"*", std::string("b1,1,0,0,") + off + ",*"}));
        EXPECT_THROW(colourLine(out), RunError) << off;
    }
    // lastTextLine 3 + 32767 leaves the 16-bit range: an overflow (6), not an index fault (9).
    TaskDefinition past = read(taskFile({"a,b,c,d", "**"}, {"*", "b1,1,0,0,32767,*"}));
    EXPECT_THROW(colourLine(past), OverflowError);
}

TEST(TaskFile, BrokenFilesFailWithTheirFault) {
    struct Case {
        const char* file;
        bool overflow;
    };
    for (const Case& c : {Case{"step_overflow.txt", true}, Case{"mode_word_too_big.txt", true},
                          Case{"no_header_marker.txt", false}, Case{"no_section_heading.txt", false},
                          Case{"section_cut_short.txt", false}, Case{"no_position_field.txt", false},
                          Case{"housing_centre_missing.txt", false}}) {
        SCOPED_TRACE(c.file);
        TextFileReader file((inputsDir() / "task_file" / c.file).string());
        TaskDefinition t;
        if (c.overflow)
            EXPECT_THROW(readTaskFile(file, 1, {}, t), OverflowError);
        else
            EXPECT_THROW(readTaskFile(file, 1, {}, t), EndOfFileError);
    }
}

}  // namespace
}  // namespace peilrad
