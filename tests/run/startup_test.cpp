/*
 * Runs runStartup against fresh copies of the test suite and checks the filled Program, the order
 * of StartScreen calls and the message boxes captured through services.messageBox. On every fault
 * it checks the same outcome: a line appended to errwin.dat, one box, a cancel record in R.DAT,
 * and the fault exit status. Suites are broken by removing or swapping single files, by making
 * them FIFOs or devices, or by changing the language line. The readers prbinput, readpal64 and
 * ReadCharset, and cancelAfterFault, are also called on their own.
 */
#include "run/startup.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "display/charset.h"
#include "display/palette.h"
#include "platform/codepage.h"
#include "platform/suite_file.h"
#include "run/start_readers.h"
#include "run/suite_fixture.h"
#include "texts/message_file.h"

namespace peilrad {
namespace {

using testing::commandLine;
using testing::TempSuite;

// Reports a fixed 1024 x 768, 96 dpi screen without a palette device and records each setup call
// by name, so tests can check the call order and whether prepare was reached.
struct RecordingScreen : StartScreen {
    std::vector<std::string> calls;
    bool paletteDevice() override { return false; }
    bool ntPlatform() override { return true; }
    int screenWidth() override { return 1024; }
    int screenHeight() override { return 768; }
    int dpiX() override { return 96; }
    int dpiY() override { return 96; }
    void showCancelMark() override { calls.push_back("cancelMark"); }
    void setupControls() override { calls.push_back("controls"); }
    void setupFormFont() override { calls.push_back("font"); }
    void prepareStartScreen() override { calls.push_back("prepare"); }
};

struct StartupRun {
    Program program;
    RecordingScreen screen;
    // Stored title first, although messageBox passes the text first.
    std::vector<std::pair<std::string, std::string>> boxes;  // title, text
    StartupResult result;
};

// The suite must be attached before the box hook is installed and runStartup runs, so that every
// file path resolves inside the temporary suite.
void start(const TempSuite& suite, StartupRun& run, const std::string& cmd = commandLine()) {
    suite.attach(run.program);
    run.program.services.messageBox = [&run](std::string_view text, std::string_view title) {
        run.boxes.emplace_back(std::string(title), std::string(text));
    };
    run.result = runStartup(run.program, run.screen, cmd);
}

TEST(Startup, ValidSuiteFillsTheRecordsAndOffersTheSample) {
    TempSuite suite;
    StartupRun run;
    start(suite, run);
    // On failure the log file's text is streamed, showing which fault stopped the start.
    ASSERT_TRUE(run.result.started) << suite.read("exch/errwin.dat");
    const Program& p = run.program;
    EXPECT_EQ(p.launch.taskFileName, "lese1");
    EXPECT_EQ(p.launch.itemCount, 10);
    EXPECT_EQ(p.settings.textFolder, "texts\\DE\\");
    EXPECT_EQ(p.settings.cancelSoundFile, "sounds\\all\\bang1.wav");
    EXPECT_EQ(p.settings.randomSeed, 99);
    EXPECT_EQ(p.settings.currentFileName, "");
    EXPECT_EQ(p.texts.offerQuestion,
              "Wollen Sie zuerst \x81"
              "ben?");  // no conversion wired here
    EXPECT_EQ(p.texts.continueKeyCodes, "13,107");
    EXPECT_TRUE(p.task.readExercise);
    // The 16 only appears when the sample phase is offered; without the offer the flags are 128
    // alone.
    EXPECT_EQ(p.results.runInfoFlags, 128 + 16);
    // 0x11C is 284, so the expected value is 285.
    EXPECT_EQ(p.results.reportedOptions, 0x11C | 1);
    EXPECT_TRUE(p.results.samplePhase);
    // Colour table entries are taken from the 64-entry palette read from the suite.
    EXPECT_EQ(p.colours.colourTable[1], p.colours.palette64[1]);
    EXPECT_EQ(p.metrics.screenWidth, 1024);
    // A good start makes all four setup calls in exactly this order.
    EXPECT_EQ(run.screen.calls, (std::vector<std::string>{"cancelMark", "controls", "font", "prepare"}));
    EXPECT_TRUE(run.boxes.empty());
    // A successful start writes neither a record nor a log line.
    EXPECT_FALSE(std::filesystem::exists(suite / "exch/R.DAT"));
    EXPECT_FALSE(std::filesystem::exists(suite / "exch/errwin.dat"));
}

TEST(Startup, NoSampleOfferWithoutSampleItemsOrWithoutTheFlag) {
    TempSuite suite;
    StartupRun run;
    start(suite, run, commandLine("lese1", 1, 10, 0));
    ASSERT_TRUE(run.result.started);
    EXPECT_FALSE(run.program.results.samplePhase);
    // This command line gives no sample offer, so the 16 is missing from runInfoFlags.
    EXPECT_EQ(run.program.results.runInfoFlags, 128);
}

TEST(Startup, ShortCommandLineLooksForTheSettingsInTheWorkingFolder) {
    TempSuite suite;
    // Moving the settings to the suite root stands in for the working folder, which the short
    // command line makes the start-up search.
    std::filesystem::rename(suite / "cfg/CVOR", suite / "CVOR");
    StartupRun run;
    start(suite, run, "lese1");
    ASSERT_TRUE(run.result.started) << suite.read("exch/errwin.dat");
    EXPECT_EQ(run.program.launch.settingsFolder, "");
    EXPECT_EQ(run.program.launch.sampleItemCount, 0);
    EXPECT_FALSE(run.program.results.samplePhase);  // exerciseFlags asks for it, but no sample items
}

// The language's character set picks the code page of its texts, unless PEILRAD_OEM_CODEPAGE
// (oemCodePageFixed) holds one for every language. The texts are the message file's, read before
// the character set's own step, and the task file's.
TEST(Startup, CharacterSetOfTheLanguageChoosesTheCodePage) {
    struct Case {
        const char* language;
        const char* fixedPage;  // nullptr: not fixed
        const char* page;
        int charsetNo;
        const char* offerQuestion;
        const char* weiterCaption;
        const char* north;
        const char* headline;
    };
    const Case cases[] = {
        {"PL", nullptr, "852", 238, "Czy chcesz najpierw rozwiązać zadania próbne?", "dalej <+>", "Północ",
         "Odczytaj kierunek marszu"},
        {"RU", nullptr, "866", 204, "Сначала решить пробные задания?", "далее <+>", "Север",
         "Определите направление движения"},
        {"DE", nullptr, "850", 0, "Wollen Sie zuerst üben?", "weiter <+>", "Norden", "Lies die Richtung ab"},
        // Fixed to the Western page, the Polish letters come out as the page's own.
        {"PL", "850", "850", 238, "Czy chcesz najpierw rozwiÑzaå zadania próbne?", "dalej <+>", "Póênoc",
         "Odczytaj kierunek marszu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.fixedPage ? " fixed" : ""));
        TempSuite suite;
        std::string settings = suite.read("cfg/CVOR");
        // The language line is matched with its surrounding line ends, so only a whole line
        // reading DE is replaced; 6 is the length of that match.
        settings.replace(settings.find("\r\nDE\r\n"), 6, std::string("\r\n") + c.language + "\r\n");
        suite.file("cfg/CVOR", settings);
        StartupRun run;
        RunServices& services = run.program.services;
        // The page is set before the start so the start-up finds it fixed and keeps it.
        if (c.fixedPage) {
            services.oemCodePage = c.fixedPage;
            services.oemCodePageFixed = true;
        }
        // The conversion reads oemCodePage through a reference each time it runs, so it uses
        // whichever page the start-up chose.
        services.oemToDisplay = [&services](std::string_view t) {
            return oemToUtf8(t, services.oemCodePage);
        };
        start(suite, run);
        ASSERT_TRUE(run.result.started) << suite.read("exch/errwin.dat");
        const Program& p = run.program;
        EXPECT_EQ(p.services.oemCodePage, c.page);
        EXPECT_EQ(p.charsetNo, c.charsetNo);
        EXPECT_EQ(p.texts.offerQuestion, c.offerQuestion);
        EXPECT_EQ(p.texts.weiterCaption, c.weiterCaption);
        EXPECT_EQ(p.task.taskLines[1], c.north);
        EXPECT_EQ(p.task.exerciseHeadline, c.headline);
    }
}

// A task file name of fewer than five characters arrives padded with blanks; it is found, and a
// missing one is reported by its name without the padding.
TEST(Startup, ShortTaskFileNameWithoutItsPadding) {
    TempSuite suite;
    // A copy of a valid task file under a three-letter name, so only the name differs from a
    // normal run.
    std::filesystem::copy_file(suite / "texts/DE/lese1", suite / "texts/DE/abc");
    StartupRun run;
    start(suite, run, "abc  00 100 10 2cfg\\");
    ASSERT_TRUE(run.result.started) << suite.read("exch/errwin.dat");
    EXPECT_EQ(run.program.launch.taskFileName, "abc");
    EXPECT_TRUE(run.program.task.readExercise);

    // A second run in the same suite; its log line and box name the file without the padding
    // blanks.
    StartupRun missing;
    start(suite, missing, "xy   00 100 10 2cfg\\");
    EXPECT_FALSE(missing.result.started);
    EXPECT_EQ(suite.read("exch/errwin.dat"),
              "03-07-2024,09:05:03,peilrad,form1:load,Datei nicht gefunden,texts\\DE\\xy\r\n");
    ASSERT_EQ(missing.boxes.size(), 1u);
    // The box shows the log line's fields after the timestamp, one per line.
    EXPECT_EQ(missing.boxes[0].second, "peilrad\nform1:load\nDatei nicht gefunden\ntexts\\DE\\xy");
}

// Every fault of the start-up: the log line in the exchange folder (or the working folder while
// the settings are unread), a box, and a whole cancel record; earlier log lines stay.
TEST(Startup, FaultsEndWithLogLineBoxAndCancelRecord) {
    // Written before the run so the test can prove that the new line is appended and the earlier
    // line stays.
    const std::string earlier = "01-01-2024,00:00:00,earlier run\r\n";
    struct Case {
        const char* name;
        std::function<void(const TempSuite&)> breakSuite;
        // An empty folder means the suite root, which stands for the working folder used before
        // the settings are read.
        const char* folder;  // where errwin.dat and R.DAT go
        const char* logLine;
        const char* boxTitle;
        const char* record;
    };
    const std::string stamp = "03-07-2024";
    // Two log formats appear: a missing file found by the check before opening gives a
    // comma-separated timestamp and the box title fehler, while a reader's fault gives a fault
    // number and the title Fehler.
    const Case cases[] = {
        {"settings missing", [](const TempSuite& s) { s.remove("cfg/CVOR"); }, "",
         "03-07-2024,09:05:03,peilrad,form1:load,Datei nicht gefunden,cfg\\CVOR", "fehler",
         "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"task file missing", [](const TempSuite& s) { s.remove("texts/DE/lese1"); }, "exch/",
         "03-07-2024,09:05:03,peilrad,form1:load,Datei nicht gefunden,texts\\DE\\lese1", "fehler",
         "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"settings record cut short",
         [](const TempSuite& s) { s.replaceWith("cfg/CVOR", "settings_file/cut_in_record1.txt"); }, "",
         "03-07-202409:05:03peilrad,form1:load,62,Einlesen hinter Dateiende,Datei: cfg\\CVOR", "Fehler",
         "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"message file short",
         [](const TempSuite& s) { s.replaceWith("texts/DE/prb", "message_file/77_items.txt"); }, "exch/",
         "03-07-202409:05:03peilrad,moduleA:prbinput,62,Einlesen hinter Dateiende,Datei: texts\\DE\\prb",
         "Fehler", "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"palette line with two fields",
         [](const TempSuite& s) { s.replaceWith("data/stdvga64", "palette/two_fields.txt"); }, "exch/",
         "03-07-202409:05:03peilrad,ModuleB:readpal64,5,Unzul\xE4ssiger Prozeduraufruf oder ung\xFCltiges "
         "Argument,Datei: data\\stdvga64",
         "Fehler", "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"charset missing", [](const TempSuite& s) { s.remove("data/charset"); }, "exch/",
         "03-07-202409:05:03peilrad,moduleB:ReadCharset,53,Datei nicht gefunden,Datei: data\\charset",
         "Fehler", "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"task file 16-bit overflow",
         [](const TempSuite& s) { s.replaceWith("texts/DE/lese1", "task_file/step_overflow.txt"); }, "exch/",
         "03-07-202409:05:03peilrad,form1:load,6,\xDC"
         "berlauf,Datei: texts\\DE\\lese1",
         "Fehler", "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        // The task file is read and closed, so the report names no file; the mode word is known.
        {"colour index out of range",
         [](const TempSuite& s) { s.replaceWith("texts/DE/lese1", "task_file/colour_index_65.txt"); },
         "exch/",
         "03-07-202409:05:03peilrad,form1:load,9,Index au\xDF"
         "erhalb des g\xFCltigen Bereichs",
         "Fehler", "\"c\",0,3,\"A\",129,128,0\r\n\r\n"},
        {"text folder missing", [](const TempSuite& s) { std::filesystem::remove_all(s / "texts/DE"); },
         "exch/", "03-07-202409:05:03peilrad,form1:load,76,Pfad nicht gefunden,Datei: texts\\DE\\", "Fehler",
         "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        {"exchange folder missing",
         [](const TempSuite& s) {
             // A plain file now holds the exchange folder's name, so nothing can be written under
             // it. With no log line or record expected, only the result and the box are checked.
             std::filesystem::remove_all(s / "exch");
             s.file("exch", "");
         },
         "exch-missing/", nullptr, "Fehler", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        c.breakSuite(suite);
        std::string folder = c.folder;
        // The earlier line is only written where a log line is expected.
        if (c.logLine) testing::writeBytes(suite / (folder + "errwin.dat"), earlier);
        StartupRun run;
        start(suite, run);
        EXPECT_FALSE(run.result.started);
        EXPECT_EQ(run.result.exitStatus, faultExitStatus);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].first, c.boxTitle);
        // No box text may contain a comma.
        EXPECT_EQ(run.boxes[0].second.find(','), std::string::npos) << "commas become line breaks";
        if (c.logLine) {
            EXPECT_EQ(suite.read(folder + "errwin.dat"), earlier + c.logLine + "\r\n");
            EXPECT_EQ(suite.read(folder + "R.DAT"), c.record);
        }
        // On any fault the start never reaches prepareStartScreen as its last call.
        EXPECT_EQ(run.screen.calls.empty() || run.screen.calls.back() != "prepare", true);
    }
}

// A suite file that is a FIFO, a device or larger than any suite file is turned away when it is
// opened, without waiting and without reading it: each reader reports it as it reports a file it
// cannot read (75), with its own location, and the run ends with its cancel record. The file
// check before the settings and the task file counts only regular files; `checkSaysThere` plays
// a file swapped after that check.
TEST(Startup, SuiteFilesThatAreNoRegularFilesEndTheRun) {
    // Replaces a suite file with a FIFO, which would block a reader that opened it without care.
    auto fifo = [](const char* rel) {
        return [rel](const TempSuite& s) {
            s.remove(rel);
            ASSERT_EQ(::mkfifo((s / rel).c_str(), 0600), 0);
        };
    };
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const TempSuite&)> breakSuite;
        bool checkSaysThere;
        const char* folder;
        const char* logLine;
        const char* boxTitle;
    };
    const Case cases[] = {
        {"message file a FIFO", "texts/DE/prb", fifo("texts/DE/prb"), false, "exch/",
         "03-07-202409:05:03peilrad,moduleA:prbinput,75,Pfad-/Dateizugriffsfehler,Datei: texts\\DE\\prb",
         "Fehler"},
        {"palette a device", "data/stdvga64",
         [](const TempSuite& s) {
             s.remove("data/stdvga64");
             // A symbolic link to /dev/null makes the palette a device rather than a regular file.
             std::filesystem::create_symlink("/dev/null", s / "data/stdvga64");
         },
         false, "exch/",
         "03-07-202409:05:03peilrad,ModuleB:readpal64,75,Pfad-/Dateizugriffsfehler,Datei: data\\stdvga64",
         "Fehler"},
        {"character set too large", "data/charset",
         [](const TempSuite& s) { std::filesystem::resize_file(s / "data/charset", suiteFileLimit + 1); },
         false, "exch/",
         "03-07-202409:05:03peilrad,moduleB:ReadCharset,75,Pfad-/Dateizugriffsfehler,Datei: data\\charset",
         "Fehler"},
        {"settings a FIFO", "cfg/CVOR", fifo("cfg/CVOR"), false, "",
         "03-07-2024,09:05:03,peilrad,form1:load,Datei nicht gefunden,cfg\\CVOR", "fehler"},
        {"settings a FIFO after the check", "cfg/CVOR", fifo("cfg/CVOR"), true, "",
         "03-07-202409:05:03peilrad,form1:load,75,Pfad-/Dateizugriffsfehler,Datei: cfg\\CVOR", "Fehler"},
        {"task file a FIFO after the check", "texts/DE/lese1", fifo("texts/DE/lese1"), true, "exch/",
         "03-07-202409:05:03peilrad,form1:load,75,Pfad-/Dateizugriffsfehler,Datei: texts\\DE\\lese1",
         "Fehler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        c.breakSuite(suite);
        StartupRun run;
        suite.attach(run.program);
        // Answering that every file exists lets the open itself meet the FIFO, as if the file had
        // been swapped after the check.
        if (c.checkSaysThere) run.program.services.fileExists = [](std::string_view) { return true; };
        run.program.services.messageBox = [&run](std::string_view text, std::string_view title) {
            run.boxes.emplace_back(std::string(title), std::string(text));
        };
        // Running on another thread lets a start-up that blocks on a FIFO fail the test after five
        // seconds instead of hanging it.
        auto started = std::async(std::launch::async,
                                  [&run] { return runStartup(run.program, run.screen, commandLine()); });
        if (started.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the start-up blocks on " << c.file;
            // Opening the write end without blocking frees a reader stuck in open; if no reader is
            // waiting, open fails and nothing is closed.
            int fd = ::open((suite / c.file).c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go on
            if (fd >= 0) ::close(fd);
        }
        run.result = started.get();
        EXPECT_FALSE(run.result.started);
        EXPECT_EQ(run.result.exitStatus, faultExitStatus);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].first, c.boxTitle);
        EXPECT_EQ(suite.read(std::string(c.folder) + "errwin.dat"), std::string(c.logLine) + "\r\n");
        EXPECT_EQ(suite.read(std::string(c.folder) + "R.DAT"), "\"c\",0,3,\"A\",0,0,0\r\n\r\n");
    }
}

TEST(Startup, CancelRecordOfARunInTheSamplePhaseReportsNoAnsweredItem) {
    TempSuite suite;
    StartupRun run;
    start(suite, run);
    ASSERT_TRUE(run.result.started);
    // Set after a start that offered the sample phase, yet the record must report item 0.
    run.program.results.lastItemAnswered = 4;
    std::vector<std::filesystem::path> sounds;
    run.program.services.playSound = [&sounds](const std::filesystem::path& f) { sounds.push_back(f); };
    // The record carries the task's mode word 129 and flags 144, and the cancel sound plays
    // exactly once.
    EXPECT_EQ(cancelAfterFault(run.program), faultExitStatus);
    EXPECT_EQ(suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",129,144,0\r\n\r\n");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].filename(), "bang1.wav");
}

// The message-file, palette and character-set readers leave their file as the current file; the
// next file named replaces it.
TEST(Startup, ReadersThatLeaveTheirFileNamed) {
    TempSuite suite;
    Program p;
    suite.attach(p);
    // No settings are read here, so the path lines and text folder the readers need are set by
    // hand.
    p.settings.pathLines[0] = "data\\";
    p.settings.pathLines[15] = "de";
    p.settings.textFolder = "texts\\DE\\";
    ASSERT_TRUE(prbinput(p));
    EXPECT_EQ(p.settings.currentFileName, "texts\\DE\\prb");
    ASSERT_TRUE(readpal64(p));
    EXPECT_EQ(p.settings.currentFileName, "data\\stdvga64");
    // For this suite the character set read yields number 0, the same as the DE case above.
    ASSERT_EQ(ReadCharset(p), std::optional<std::int16_t>(0));
    EXPECT_EQ(p.settings.currentFileName, "data\\charset");
}

}  // namespace
}  // namespace peilrad
