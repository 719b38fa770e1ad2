// The program itself, run headless on small suites: what the menu program finds afterwards.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::commandLine;
using testing::TempSuite;

struct Outcome {
    int status = -1;
    std::string stderrText;
};

// Runs build/peilrad in the suite's root with a headless script.
Outcome runProgram(const TempSuite& suite, const std::string& cmd, const std::string& script) {
    std::string program = std::string(PEILRAD_BINARY_DIR) + "/peilrad";
    EXPECT_TRUE(std::filesystem::exists(program)) << "build the peilrad target first";
    suite.file("script.txt", script);
    std::string shell = "cd '" + suite.root().string() +
                        "' && PEILRAD_BACKEND=headless PEILRAD_SCREEN=640x480 PEILRAD_SCRIPT=script.txt '" +
                        program + "' '" + cmd + "' 2>stderr.txt";
    int raw = std::system(shell.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, suite.read("stderr.txt")};
}

struct Output {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs build/peilrad in `folder` with the arguments as shell words; its output goes elsewhere, so
// that the folder shows only what the program wrote.
Output runWithArguments(const std::filesystem::path& folder, const std::string& shellWords,
                        const std::string& env = "PEILRAD_BACKEND=headless") {
    testing::TempFolder output;
    std::string shell = "cd '" + folder.string() + "' && env " + env + " '" +
                        std::string(PEILRAD_BINARY_DIR) + "/peilrad' " + shellWords + " >'" +
                        (output / "out").string() + "' 2>'" + (output / "err").string() + "'";
    int raw = std::system(shell.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::readBytes(output / "out"),
            testing::readBytes(output / "err")};
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(e.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string earlier = "01-01-2024,00:00:00,an earlier run\r\n";
// The date and time that start a log line: "#" stands for a digit.
const std::string stamp = "##-##-####,##:##:##,";  // L1
const std::string stampRunTogether =
    "##-##-####"
    "##:##:##";  // L2

// The line matches the pattern, in which "#" matches any digit.
bool matches(const std::string& line, const std::string& pattern) {
    if (line.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        bool ok = pattern[i] == '#' ? (line[i] >= '0' && line[i] <= '9') : line[i] == pattern[i];
        if (!ok) return false;
    }
    return true;
}

TEST(EndToEnd, FaultsOfTheStartUp) {
    struct Case {
        const char* name;
        std::function<void(const TempSuite&)> breakSuite;
        const char* folder;
        std::string logLine;  // "#" for a digit of the date and time
        const char* record;
    };
    const Case cases[] = {
        {"settings missing", [](const TempSuite& s) { s.remove("cfg/CVOR"); }, "",
         stamp + "peilrad,form1:load,Datei nicht gefunden,cfg\\CVOR", "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"task file missing", [](const TempSuite& s) { s.remove("texts/DE/lese1"); }, "exch/",
         stamp + "peilrad,form1:load,Datei nicht gefunden,texts\\DE\\lese1", "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"palette with a bad line",
         [](const TempSuite& s) { s.replaceWith("data/stdvga64", "palette/two_fields.txt"); }, "exch/",
         stampRunTogether + "peilrad,ModuleB:readpal64,5,Unzul\xE4ssiger Prozeduraufruf oder ung\xFCltiges "
                            "Argument,Datei: data\\stdvga64",
         "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"message file of 77 items",
         [](const TempSuite& s) { s.replaceWith("texts/DE/prb", "message_file/77_items.txt"); }, "exch/",
         stampRunTogether + "peilrad,moduleA:prbinput,62,Einlesen hinter Dateiende,Datei: texts\\DE\\prb",
         "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"16-bit overflow in the task file",
         [](const TempSuite& s) { s.replaceWith("texts/DE/lese1", "task_file/step_overflow.txt"); }, "exch/",
         stampRunTogether + "peilrad,form1:load,6,\xDC"
                            "berlauf,Datei: texts\\DE\\lese1",
         "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        c.breakSuite(suite);
        std::string folder = c.folder;
        testing::writeBytes(suite / (folder + "errwin.dat"), earlier);
        Outcome out = runProgram(suite, commandLine(), "");
        EXPECT_NE(out.status, 0);
        std::string log = suite.read(folder + "errwin.dat");
        ASSERT_TRUE(log.starts_with(earlier)) << log;
        EXPECT_TRUE(matches(log.substr(earlier.size()), c.logLine + "\r\n")) << log;
        EXPECT_EQ(suite.read(folder + "R.DAT"), c.record);
        EXPECT_NE(out.stderrText.find("ehler: "), std::string::npos)
            << "the box, headless: " << out.stderrText;
    }
}

// A second fault while the box of the first is open (here the script's next line, which the box
// cannot take) still ends the run with the cancel record and the fault status, and the log keeps
// the first fault's line.
TEST(EndToEnd, AFaultWhileTheFaultBoxIsOpenStillWritesTheRecord) {
    TempSuite suite;
    Outcome out = runProgram(suite, commandLine(), "click NoSuchLabel\nclick NoSuchLabel\n");
    EXPECT_EQ(out.status, 3) << out.stderrText;
    EXPECT_EQ(suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,144,0\r\n\r\n");
    EXPECT_TRUE(matches(suite.read("exch/errwin.dat"),
                        stampRunTogether +
                            "peilrad,main,51,script line 1: no visible control \"NoSuchLabel\" on "
                            "the active form\r\n"))
        << suite.read("exch/errwin.dat");
}

// After the hand-over the read exercise shows its first item with entry 1 framed. Every script
// ends with a press on that entry, which answers the item there and does nothing on the start
// screen: a record that holds an answer proves the hand-over.
TEST(EndToEnd, WaysOutOfTheStartScreen) {
    struct Case {
        const char* name;
        int samples;
        const char* continueKeys;  // the message file's list
        const char* script;
        const char* record;
    };
    const Case cases[] = {
        // Alt+X is the suite's cancel key (shift code 8, scan code 45).
        {"cancel key at the offer", 2, "13,107", "key 88 4\n", "\"c\",0,3,\"A\",129,144,0\r\n\r\n"},
        {"cancel mark", 0, "13,107", "click LabelCancel\n", "\"c\",0,3,\"A\",129,128,0\r\n\r\n"},
        {"script ends: window closed", 0, "13,107", "", "\"c\",0,3,\"A\",129,128,0\r\n\r\n"},
        // Handed over: item 1 answered, 90 degrees off, at once.
        {"Enter in the list", 0, "13,107", "key 13\n", "\"c\",1,3,\"A\",129,128,0\r\n 90, 0,\r\n"},
        {"keypad + in the list", 0, "13,107", "key 107\n", "\"c\",1,3,\"A\",129,128,0\r\n 90, 0,\r\n"},
        {"Enter not in the list", 0, "107", "key 13\nwait 1\n", "\"c\",0,3,\"A\",129,128,0\r\n\r\n"},
        {"offer: Enter and other letters do nothing", 2, "13,107", "key 13\nkey 65\nwait 1\n",
         "\"c\",0,3,\"A\",129,144,0\r\n\r\n"},
        {"offer declined with its key", 2, "13,107", "key 78\n", "\"c\",1,3,\"A\",129,144,0\r\n 90, 0,\r\n"},
        // The first sample item answered: a cancel in the sample block reports no answered item.
        // Of the 10 s waited, the title took 3.2 and the needle's swing 0.84.
        {"offer accepted with the yes button, title runs out", 2, "13,107", "click LabelJa\nwait 10\n",
         "\"c\",0,3,\"A\",129,144,16\r\n 90, 5.96,\r\n"},
        {"offer accepted with Shift+J", 2, "13,107", "key 74 1\nwait 10\n",
         "\"c\",0,3,\"A\",129,144,16\r\n 90, 5.96,\r\n"},
        {"during the title only the cancel key acts", 2, "13,107",
         "key 74\nwait 1\nkey 78\nkey 13\nkey 88 4\n", "\"c\",0,3,\"A\",129,144,16\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        std::string prb = suite.read("texts/DE/prb");
        prb.replace(prb.find("\"13,107\""), 8, std::string("\"") + c.continueKeys + "\"");
        suite.file("texts/DE/prb", prb);
        Outcome out = runProgram(suite, commandLine("lese1", 1, 10, c.samples),
                                 std::string(c.script) + "mouse down 540 118\nmouse up 540 118\n");
        EXPECT_EQ(out.status, 0) << out.stderrText;
        EXPECT_EQ(suite.read("exch/R.DAT"), c.record);
        EXPECT_FALSE(std::filesystem::exists(suite / "exch/errwin.dat"));
    }
}

// --help and --version answer without a window (the backend asked for is a real one, and there is
// no display) and write no file.
TEST(EndToEnd, HelpAndVersionTouchNoFile) {
    TempSuite suite;
    const std::vector<std::string> before = filesIn(suite.root());
    const std::string noWindow = "-u DISPLAY -u WAYLAND_DISPLAY PEILRAD_BACKEND=sdl";

    Output help = runWithArguments(suite.root(), "--help", noWindow);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    for (const char* part :
         {"Usage: peilrad 'FIXED-LAYOUT TEXT'\n", "  1-5    task file name", "  6-7    ignored\n",
          "  8-9    level", "  10-11  ignored\n", "  12-14  number of items",
          "  15-16  number of sample items", "  17-    folder of the settings file CVOR", "PEILRAD_BACKEND",
          "PEILRAD_SCREEN", "PEILRAD_DPI", "PEILRAD_OEM_CODEPAGE", "PEILRAD_SCRIPT", "PEILRAD_TRIALS",
          "; 3 when a fault ended the run",
          "; 2 when\nthe command line was not one to run (an unknown option)"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part << " missing in:\n" << help.out;

    Output version = runWithArguments(suite.root(), "--version", noWindow);
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "peilrad 0.1\n");
    EXPECT_EQ(version.err, "");

    EXPECT_EQ(filesIn(suite.root()), before);
}

// The menu program's text starts with a task file name: an argument that starts with "-" is
// someone trying options, and gets the usage on standard error and the usage status, without a
// window (the backend asked for is a real one, and there is no display) and without a file.
TEST(EndToEnd, OptionLikeArgumentsAreUsageErrors) {
    struct Case {
        const char* words;
        const char* firstLine;
    };
    const Case cases[] = {{"-h", "peilrad: unknown option '-h'\n"},
                          {"-V", "peilrad: unknown option '-V'\n"},
                          {"--nonsense", "peilrad: unknown option '--nonsense'\n"},
                          {"-", "peilrad: unknown option '-'\n"},
                          {"--help extra", "peilrad: --help takes no further arguments\n"},
                          {"--version 1", "peilrad: --version takes no further arguments\n"},
                          {"'-x 100 10 2cfg/'", "peilrad: unknown option '-x 100 10 2cfg/'\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        TempSuite suite;
        const std::vector<std::string> before = filesIn(suite.root());
        Output run =
            runWithArguments(suite.root(), c.words, "-u DISPLAY -u WAYLAND_DISPLAY PEILRAD_BACKEND=sdl");
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  std::string(c.firstLine) +
                      "Usage: peilrad 'FIXED-LAYOUT TEXT'\n"
                      "       peilrad --help | --version\n"
                      "Try 'peilrad --help' for the layout of the text, the environment and the exit "
                      "statuses.\n");
        EXPECT_EQ(filesIn(suite.root()), before);
    }
}

// The bare call is the shortest command line: the settings file is looked for in the working
// folder, its absence ends the run with the log line and the cancel record there, and standard
// error says first what was missing, where the settings were looked for, and how to get help.
TEST(EndToEnd, TheBareCallSaysWhatIsMissingAndWhere) {
    struct Case {
        const char* words;
        const char* what;
    };
    for (const Case& c :
         {Case{"", "no argument"}, Case{"''", "an empty argument"}, Case{"'  '", "an empty argument"}}) {
        SCOPED_TRACE(c.words);
        testing::TempFolder folder;
        testing::writeBytes(folder / "script.txt", "");
        Output run =
            runWithArguments(folder.root(), c.words, "PEILRAD_BACKEND=headless PEILRAD_SCRIPT=script.txt");
        EXPECT_EQ(run.status, 3) << run.err;
        EXPECT_TRUE(run.err.starts_with(
            std::string("peilrad: ") + c.what +
            ": the fixed-layout text of the menu program is missing, so the settings file "
            "CVOR is looked for in the working folder " +
            std::filesystem::canonical(folder.root()).string() +
            "\nTry 'peilrad --help' for the layout of the text.\n"))
            << run.err;
        EXPECT_EQ(testing::readBytes(folder / "R.DAT"), "\"c\",0,3,\"A\",0,0,0\r\n\r\n");
        EXPECT_NE(testing::readBytes(folder / "errwin.dat")
                      .find(",peilrad,form1:load,Datei nicht gefunden,CVOR\r\n"),
                  std::string::npos)
            << testing::readBytes(folder / "errwin.dat");
    }
}

// An unquoted start splits the fixed-layout text at its blanks. The run says so and ends as a
// fault with a cancel record: in the exchange folder when the arguments joined with single blanks
// name the settings folder, else in the working folder.
TEST(EndToEnd, SeveralArgumentsAreAFault) {
    struct Case {
        const char* words;
        const char* stderrPart;
        const char* recordFolder;
    };
    const Case cases[] = {
        {"lese100 100 10 '2cfg\\'", "got 4: 'lese100' '100' '10' '2cfg\\'\n", "exch/"},
        // Joined, "2cfg\" stands at position 17: no settings file there.
        {"lese1 00 100 10 '2cfg\\'", "got 5: 'lese1' '00' '100' '10' '2cfg\\'\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        TempSuite suite;
        Output run = runWithArguments(suite.root(), c.words);
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(
            run.err.find("peilrad: takes one argument, the fixed-layout text of the menu program (quote "
                         "it), but "),
            std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.stderrPart), std::string::npos) << run.err;
        EXPECT_EQ(suite.read(std::string(c.recordFolder) + "R.DAT"), "\"c\",0,3,\"A\",0,0,0\r\n\r\n");
        EXPECT_EQ(std::filesystem::exists(suite / "R.DAT"), std::string(c.recordFolder).empty());
        EXPECT_FALSE(std::filesystem::exists(suite / "exch/errwin.dat"));
        EXPECT_FALSE(std::filesystem::exists(suite / "errwin.dat"));
    }
}

}  // namespace
}  // namespace peilrad
