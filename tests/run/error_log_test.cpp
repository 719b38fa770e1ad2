#include "run/error_log.h"

#include <gtest/gtest.h>

#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::TempSuite;

// std::tm counts years from 1900 and months from 0, so 7 March 2024 becomes tm_year 124 and tm_mon
// 2. dateText puts the month first, giving "03-07-2024".
TEST(ErrorLog, DateAndTimeTexts) {
    struct Case {
        int year, mon, day, h, m, s;
        const char* date;
        const char* time;
    };
    for (const Case& c : {Case{2024, 3, 7, 9, 5, 3, "03-07-2024", "09:05:03"},
                          Case{1999, 12, 31, 23, 59, 59, "12-31-1999", "23:59:59"},
                          Case{2031, 1, 1, 0, 0, 0, "01-01-2031", "00:00:00"}}) {
        std::tm t{};
        t.tm_year = c.year - 1900;
        t.tm_mon = c.mon - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.h;
        t.tm_min = c.m;
        t.tm_sec = c.s;
        EXPECT_EQ(dateText(t), c.date);
        EXPECT_EQ(timeText(t), c.time);
    }
}

// The suite is declared before the program, so it is built first and attach can run in the
// constructor body. Log lines go to exch/errwin.dat through pathLines[9].
struct Reporting {
    TempSuite suite;
    Program program;
    std::vector<std::pair<std::string, std::string>> boxes;
    Reporting() {
        suite.attach(program);
        program.settings.pathLines[9] = "exch\\";
        program.services.programName = "peilrad";
        // Stores the title first and the text second, so tests read .first as the title.
        program.services.messageBox = [this](std::string_view text, std::string_view title) {
            boxes.emplace_back(std::string(title), std::string(text));
        };
    }
    std::string log() const { return suite.read("exch/errwin.dat"); }
};

TEST(ErrorLog, FileCheckOfAnExistingFileReportsNothing) {
    Reporting r;
    // Upper and lower case, "*" and "?" all count as existing when some file matches.
    for (const char* name :
         {"data\\charset", "DATA\\CHARSET", "data\\std*", "data\\ch?rset", "texts\\de\\*.*"})
        EXPECT_TRUE(fileCheck(r.program, name, "form1:load")) << name;
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(r.suite / "exch/errwin.dat"));
}

TEST(ErrorLog, FileCheckOfAMissingFile) {
    Reporting r;
    // A pattern with no match, or a folder, fails. Each failure adds one log line with a comma
    // between date and time, and shows a box titled "fehler" with newlines where the line has
    // commas.
    EXPECT_FALSE(fileCheck(r.program, "data\\nix*", "form1:load"));
    EXPECT_FALSE(fileCheck(r.program, "data", "somewhere"));  // a folder is not a file
    EXPECT_EQ(r.log(),
              "03-07-2024,09:05:03,peilrad,form1:load,Datei nicht gefunden,data\\nix*\r\n"
              "03-07-2024,09:05:03,peilrad,somewhere,Datei nicht gefunden,data\r\n");
    ASSERT_EQ(r.boxes.size(), 2u);
    EXPECT_EQ(r.boxes[0].first, "fehler");
    EXPECT_EQ(r.boxes[0].second, "peilrad\nform1:load\nDatei nicht gefunden\ndata\\nix*");
}

TEST(ErrorLog, LogErrorLineForms) {
    struct Case {
        ErrorFacts facts;
        const char* currentFile;
        const char* message;
    };
    // logError joins date and time with no comma. It adds ",Datei: " and the current file only
    // when that file name is not empty. Code 52 also gets "bzw. Datei nicht gefunden".
    const Case cases[] = {
        {{62, "Einlesen hinter Dateiende", "peilrad"},
         "texts\\DE\\prb",
         "peilrad,loc,62,Einlesen hinter Dateiende,Datei: texts\\DE\\prb"},
        {{6, "Überlauf", "peilrad"},
         "",
         "peilrad,loc,6,\xDC"
         "berlauf"},  // Windows-1252
        {{52, "Dateiname oder -nummer falsch", "peilrad"},
         "x",
         "peilrad,loc,52,Dateiname oder -nummer falsch,bzw. Datei nicht gefunden,Datei: x"},
        {{51, "a, b", "other"}, "", "other,loc,51,a, b"},
    };
    Reporting r;
    std::string expected;
    for (const Case& c : cases) {
        r.program.settings.currentFileName = c.currentFile;
        logError(r.program, "loc", c.facts);
        expected += std::string("03-07-202409:05:03") + c.message + "\r\n";
        // The box title is capitalised, unlike fileCheck's. Every comma of the box text becomes a
        // newline, so "a, b" shows as "a" and " b".
        EXPECT_EQ(r.boxes.back().first, "Fehler");
        EXPECT_EQ(r.boxes.back().second.find(','), std::string::npos);
    }
    EXPECT_EQ(r.log(), expected) << "one line each, commas of a description stay on the line";
    EXPECT_EQ(r.boxes.back().second, "other\nloc\n51\na\n b");
}

// The log goes out in the Windows page of the suite's OEM page, the box stays UTF-8. A letter the
// page lacks becomes "?".
TEST(ErrorLog, LinesAreWrittenInTheWindowsPageOfTheOemPage) {
    struct Case {
        const char* oemPage;
        const char* fileName;
        const char* description;  // "Überlauf" as logged
        const char* logged;       // the file name as logged
    };
    // Pages 850, 852 and 866 log in 1252, 1250 and 1251. Ü is missing from 1251, and ż and ł from
    // 1252, so each becomes "?".
    const Case cases[] = {
        {"850", "texts\\DE\\übung",
         "\xDC"
         "berlauf",
         "texts\\DE\\\xFC"
         "bung"},  // 1252
        {"852", "texts\\PL\\żółw",
         "\xDC"
         "berlauf",
         "texts\\PL\\\xBF\xF3\xB3w"},                                      // 1250
        {"866", "texts\\RU\\упр", "?berlauf", "texts\\RU\\\xF3\xEF\xF0"},  // 1251
        {"850", "texts\\PL\\żółw",
         "\xDC"
         "berlauf",
         "texts\\PL\\?\xF3?w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oemPage + std::string(" ") + c.fileName);
        Reporting r;
        r.program.services.oemCodePage = c.oemPage;
        r.program.settings.currentFileName = c.fileName;
        logError(r.program, "form1:load", {6, "Überlauf", "peilrad"});
        // The second line uses the same page, while the box text keeps the name in UTF-8.
        EXPECT_FALSE(fileCheck(r.program, c.fileName, "form1:load"));
        EXPECT_EQ(r.log(), std::string("03-07-202409:05:03peilrad,form1:load,6,") + c.description +
                               ",Datei: " + c.logged +
                               "\r\n03-07-2024,09:05:03,peilrad,form1:load,Datei nicht gefunden," + c.logged +
                               "\r\n");
        ASSERT_EQ(r.boxes.size(), 2u);
        EXPECT_EQ(r.boxes[0].second, std::string("peilrad\nform1:load\n6\nÜberlauf\nDatei: ") + c.fileName);
    }
}

}  // namespace
}  // namespace peilrad
