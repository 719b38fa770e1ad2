// Every way out of a run of the program itself leaves a record, or says that it could not:
// standard error closed, broken or full, a trial log that is not a regular file, a record that
// cannot be written on each way out, a full device, an error log that is not a regular file, two
// runs logging at once, no display, and a fault after start-up. Stop signals while an item is on
// the screen are tried in the real window (tests/ways_out/window), where an item waits.

#include <cstdlib>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "run/error_log.h"
#include "run/suite_fixture.h"
#include "ways_out/child_run.h"

namespace peilrad {
namespace {

namespace fs = std::filesystem;
using testing::commandLine;
using testing::TempFolder;
using testing::TempSuite;

// The date and time run together at the start of a fault's log line: "#" stands for a digit.
const std::string stamp = "##-##-######:##:##";

bool matches(const std::string& line, const std::string& pattern) {
    if (line.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (pattern[i] == '#' ? !(line[i] >= '0' && line[i] <= '9') : line[i] != pattern[i]) return false;
    }
    return true;
}

const std::vector<std::string> headless = {"PEILRAD_BACKEND=headless", "PEILRAD_SCREEN=640x480",
                                           "PEILRAD_SCRIPT=script.txt"};

// The hand-over, then a press on the framed first entry, which answers item 1 90 degrees off.
const std::string answerItem1 = "key 13\nmouse down 540 118\nmouse up 540 118\n";
const std::string cancelAfterItem1 = "\"c\",1,3,\"A\",129,128,0\r\n 90, 0,\r\n";

// Standard error as a menu program may leave it: closed, a pipe whose reader is gone, a pipe that
// is full and never read. The run prints to it before its record (a trial log that cannot take a
// row; the box of a start-up fault, which headless goes to standard error); neither may end or
// stall the run before its record.
TEST(WaysOut, StandardErrorNeverCostsTheRecord) {
    struct Stream {
        const char* name;
        std::function<void()> inChild;  // leaves descriptor 2 as the case has it
    };
    const Stream streams[] = {
        {"closed", [] { ::close(2); }},
        {"a pipe whose reader is gone",
         [] {
             int p[2];
             if (::pipe(p) != 0) ::_exit(125);
             ::dup2(p[1], 2), ::close(p[1]), ::close(p[0]);
         }},
        {"a full pipe that is never read",
         [] {
             int p[2];
             if (::pipe(p) != 0) ::_exit(125);
             ::fcntl(p[1], F_SETFL, O_NONBLOCK);
             const std::string chunk(4096, 'x');
             while (::write(p[1], chunk.data(), chunk.size()) > 0) {
             }
             ::fcntl(p[1], F_SETFL, 0);
             ::dup2(p[1], 2), ::close(p[1]);  // the reading end stays open, unread, in the program
         }},
    };
    struct Run {
        const char* name;
        std::function<void(TempSuite&)> prepare;
        std::string script;
        int status;
        std::string record;
    };
    const Run runs[] = {
        {"the trial log a folder", [](TempSuite& s) { fs::create_directories(s / "trials.csv"); },
         answerItem1 + "key 88 4\n", 0, cancelAfterItem1},
        {"the task file missing", [](TempSuite& s) { s.remove("texts/DE/lese1"); }, "", 3,
         "\"c\",0,3,\"A\",0,0,0\r\n\r\n"},
        // A library's own warning, written by the font library with a plain blocking write.
        {"the font library warns",
         [](TempSuite& s) {
             s.file("home/.config/fontconfig/fonts.conf",
                    "<?xml version=\"1.0\"?>\n<fontconfig><bogus/></fontconfig>\n");
         },
         answerItem1 + "key 88 4\n", 0, cancelAfterItem1},
    };
    for (const Stream& stream : streams) {
        for (const Run& r : runs) {
            SCOPED_TRACE(std::string(stream.name) + ", " + r.name);
            TempSuite suite;
            r.prepare(suite);
            suite.file("script.txt", r.script);
            std::vector<std::string> env = headless;
            env.push_back("PEILRAD_TRIALS=trials.csv");
            env.push_back("HOME=" + (suite / "home").string());
            env.push_back("-XDG_CONFIG_HOME");
            pid_t pid = testing::startProgram(
                {suite.root(), commandLine("lese1", 1, 10, 0), env, "/dev/null", stream.inChild});
            testing::ChildEnd end = testing::waitForProgram(pid, 10);
            EXPECT_FALSE(end.hung) << "stalled on standard error";
            EXPECT_TRUE(end.exited) << "killed by signal " << end.killedBy;
            EXPECT_EQ(end.status, r.status);
            EXPECT_EQ(suite.read("exch/R.DAT"), r.record);
        }
    }
}

// The trial log takes rows only when it is a regular file, and nothing about it holds up the run:
// a FIFO without a reader, a FIFO with one, a folder, a link. The run goes on to its record and
// says once, not at every answer, that the log cannot be written.
TEST(WaysOut, ATrialLogThatIsNoRegularFileNeverHoldsUpTheRun) {
    struct Case {
        const char* name;
        std::function<void(const TempSuite&)> plant;
        bool reader;
    };
    const Case cases[] = {
        {"a FIFO nobody reads",
         [](const TempSuite& s) { ASSERT_EQ(::mkfifo((s / "trials.csv").c_str(), 0644), 0); }, false},
        {"a FIFO with a reader",
         [](const TempSuite& s) { ASSERT_EQ(::mkfifo((s / "trials.csv").c_str(), 0644), 0); }, true},
        {"a folder", [](const TempSuite& s) { fs::create_directories(s / "trials.csv"); }, false},
        {"a link", [](const TempSuite& s) { fs::create_symlink(s / "elsewhere", s / "trials.csv"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        TempFolder out;
        testing::writeBytes(suite / "elsewhere", "keep");
        c.plant(suite);
        const int reader = c.reader ? ::open((suite / "trials.csv").c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // Items 1 and 2 answered, then the cancel key.
        suite.file("script.txt", answerItem1 + "key 13\nmouse down 540 118\nmouse up 540 118\nkey 88 4\n");
        std::vector<std::string> env = headless;
        env.push_back("PEILRAD_TRIALS=trials.csv");
        pid_t pid =
            testing::startProgram({suite.root(), commandLine("lese1", 1, 10, 0), env, out / "err", {}});
        testing::ChildEnd end = testing::waitForProgram(pid, 10);
        std::string got;
        if (reader >= 0) {
            char buf[256];
            for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;)
                got.append(buf, static_cast<std::size_t>(n));
            ::close(reader);
        }
        const std::string err = testing::readBytes(out / "err");
        EXPECT_FALSE(end.hung) << "waited on the trial log";
        EXPECT_EQ(end.status, 0) << err;
        EXPECT_EQ(suite.read("exch/R.DAT"), "\"c\",2,3,\"A\",129,128,0\r\n 90, 45, 0, 0,\r\n");
        EXPECT_EQ(err, "peilrad: Versuchsprotokoll nicht schreibbar: trials.csv\n");
        EXPECT_EQ(got, "") << "a FIFO is not written to";
        EXPECT_EQ(suite.read("elsewhere"), "keep");
    }
}

// R.DAT cannot be written (a folder holds its name): every way out of the trainee's says so in
// the log and on standard error, shows the box where the trainee is there to confirm it, and
// ends with the fault status; nothing claims the record was written.
TEST(WaysOut, ARecordThatCannotBeWrittenIsAFaultOnEveryWayOut) {
    struct Case {
        const char* name;
        int items;
        std::string script;
        const char* writer;  // the log's location
        const char* record;  // on standard error
        bool box;
    };
    const Case cases[] = {
        {"cancel key", 10, "key 88 4\n", "writeCancel", "Abbruchsatz", true},
        {"cancel mark", 10, "click LabelCancel\n", "writeCancel", "Abbruchsatz", true},
        {"cancel key in an item", 10, answerItem1 + "key 88 4\n", "writeCancel", "Abbruchsatz", true},
        {"window closed (the script ends)", 10, answerItem1, "writeCancel", "Abbruchsatz", false},
        {"results after the last item", 1, answerItem1 + "key 13\n", "writeResults", "Ergebnissatz", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        TempFolder out;
        fs::create_directories(suite / "exch/R.DAT");
        suite.file("script.txt", c.script);
        pid_t pid = testing::startProgram(
            {suite.root(), commandLine("lese1", 1, c.items, 0), headless, out / "err", {}});
        testing::ChildEnd end = testing::waitForProgram(pid);
        const std::string err = testing::readBytes(out / "err");
        ASSERT_FALSE(end.hung);
        EXPECT_EQ(end.status, 3) << err;
        EXPECT_TRUE(fs::is_directory(suite / "exch/R.DAT"));
        EXPECT_TRUE(
            matches(suite.read("exch/errwin.dat"),
                    stamp + "peilrad," + c.writer + ",75,Pfad-/Dateizugriffsfehler,Datei: exch\\R.DAT\r\n"))
            << suite.read("exch/errwin.dat");
        EXPECT_NE(err.find(std::string("peilrad: ") + c.record + " nicht geschrieben: "), std::string::npos)
            << err;
        EXPECT_EQ(err.find(" geschrieben\n"), std::string::npos) << err;
        EXPECT_EQ(err.find("Fehler: peilrad\n" + std::string(c.writer)) != std::string::npos, c.box) << err;
    }
}

// A full device (here a file-size limit of 16 bytes): the record cannot be written, and the
// previous run's record is gone, so the menu program cannot take it for this run's; the log line
// that did not fit is taken back whole, leaving the log as it was.
TEST(WaysOut, AFullDeviceLeavesNoOldRecordAndNoTornLogLine) {
    TempSuite suite;
    TempFolder out;
    const std::string earlier = "earlier\r\n";
    testing::writeBytes(suite / "exch/R.DAT",
                        "\"g\",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\n\"e\",10\r\n\r\n");
    testing::writeBytes(suite / "exch/errwin.dat", earlier);
    suite.file("script.txt", "key 88 4\n");
    auto limit = [] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        rlimit size{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &size);
    };
    pid_t pid =
        testing::startProgram({suite.root(), commandLine("lese1", 1, 10, 0), headless, "/dev/null", limit});
    testing::ChildEnd end = testing::waitForProgram(pid);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.status, 3);
    EXPECT_FALSE(fs::exists(suite / "exch/R.DAT"));
    EXPECT_EQ(suite.read("exch/errwin.dat"), earlier);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(suite / "exch"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"errwin.dat"}) << "no temporary file stays";
}

// The log is appended to only when it is a regular file: a link is not followed, a FIFO is not
// waited on. The run (a start-up fault: the task file is missing) ends at once all the same, with
// its record, and says on standard error that the log could not be written.
TEST(WaysOut, TheLogIsWrittenOnlyWhenItIsARegularFile) {
    struct Case {
        const char* name;
        std::function<void(const TempSuite&)> plant;
    };
    const Case cases[] = {
        {"a link", [](const TempSuite& s) { fs::create_symlink(s / "elsewhere", s / "exch/errwin.dat"); }},
        {"a FIFO", [](const TempSuite& s) { ASSERT_EQ(::mkfifo((s / "exch/errwin.dat").c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        TempFolder out;
        testing::writeBytes(suite / "elsewhere", "keep");
        c.plant(suite);
        suite.remove("texts/DE/lese1");
        suite.file("script.txt", "");
        pid_t pid =
            testing::startProgram({suite.root(), commandLine("lese1", 1, 10, 0), headless, out / "err", {}});
        testing::ChildEnd end = testing::waitForProgram(pid, 10);
        const std::string err = testing::readBytes(out / "err");
        ASSERT_FALSE(end.hung) << "waited on the log";
        EXPECT_EQ(end.status, 3);
        EXPECT_EQ(suite.read("elsewhere"), "keep");
        EXPECT_EQ(suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",0,0,0\r\n\r\n");
        EXPECT_NE(err.find("peilrad: errwin.dat nicht schreibbar"), std::string::npos) << err;
    }
}

// Two runs logging into one errwin.dat at the same time: every line, even one of several
// kilobytes, arrives whole, never glued to or broken by the other run's.
TEST(WaysOut, TwoRunsLoggingAtOnceKeepTheirLinesWhole) {
    TempSuite suite;
    fs::create_directories(suite / "exch");
    constexpr int lines = 2000;
    auto logMany = [&suite](char mark) {
        Program p;
        suite.attach(p);
        p.settings.pathLines[9] = "exch\\";
        const ErrorFacts facts{51, std::string(3000, mark), "peilrad"};
        for (int i = 0; i < lines; ++i)
            logError(p, "main", facts);
    };
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        if (writers[w] == 0) {
            logMany(w == 0 ? 'a' : 'b');
            ::_exit(0);
        }
    }
    for (pid_t w : writers)
        ASSERT_FALSE(testing::waitForProgram(w).hung);
    const std::string log = suite.read("exch/errwin.dat");
    int whole = 0, broken = 0;
    std::size_t at = 0;
    for (std::size_t end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = log.substr(at, end - at);
        const char mark = line.empty() ? '?' : line.back();
        const bool ok = (mark == 'a' || mark == 'b') &&
                        matches(line, stamp + "peilrad,main,51," + std::string(3000, mark));
        (ok ? whole : broken)++;
    }
    EXPECT_EQ(broken, 0) << "lines glued to or broken by the other run's";
    EXPECT_EQ(at, log.size()) << "a torn line at the end";
    EXPECT_EQ(whole, 2 * lines);
}

// The real window without a display to show it on: the run says what is missing on standard
// error and in the log, in the exchange folder that the settings name, and ends with the cancel
// record and the fault status, instead of showing a window nobody sees.
TEST(WaysOut, NoDisplayIsAFaultThatSaysWhatIsMissing) {
    struct Case {
        std::vector<std::string> env;
        const char* says;
    };
    const Case cases[] = {
        {{"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"},
         "kein Bildschirm: DISPLAY nicht gesetzt, WAYLAND_DISPLAY nicht gesetzt"},
        {{"DISPLAY=:4711", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"},
         "kein Bildschirm: DISPLAY=\":4711\", WAYLAND_DISPLAY nicht gesetzt, x11: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TempSuite suite;
        TempFolder out;
        std::vector<std::string> env = c.env;
        env.push_back("PEILRAD_BACKEND=sdl");
        env.push_back("-PEILRAD_SCREEN");
        pid_t pid =
            testing::startProgram({suite.root(), commandLine("lese1", 1, 10, 0), env, out / "err", {}});
        testing::ChildEnd end = testing::waitForProgram(pid, 15);
        const std::string err = testing::readBytes(out / "err");
        ASSERT_FALSE(end.hung) << "an invisible window waits for input";
        EXPECT_EQ(end.status, 3);
        EXPECT_NE(err.find(std::string("peilrad: ") + c.says), std::string::npos) << err;
        const std::string log = suite.read("exch/errwin.dat");
        const std::string start = stamp + "peilrad,form1:load,51,";
        EXPECT_TRUE(matches(log.substr(0, std::min(log.size(), start.size())), start)) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_EQ(suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",0,0,0\r\n\r\n");
    }
}

// A fault after start-up outside every reader: a screen too large to allocate. The forms are
// built inside the fault handler, so the run ends with its log line and cancel record in the
// exchange folder instead of an abort.
TEST(WaysOut, AFaultOutsideTheReadersEndsWithTheRecord) {
    // AddressSanitizer's operator new reports a failed allocation and ends the process instead of
    // throwing std::bad_alloc, so this fault cannot arise in a sanitized build.
    if (std::getenv("PEILRAD_SANITIZED")) GTEST_SKIP() << "no std::bad_alloc under AddressSanitizer";
    TempSuite suite;
    TempFolder out;
    suite.file("script.txt", "");
    std::vector<std::string> env = headless;
    env.push_back("PEILRAD_SCREEN=100000x100000");
    pid_t pid = testing::startProgram({suite.root(), commandLine("lese1", 1, 10, 0), env, out / "err", {}});
    testing::ChildEnd end = testing::waitForProgram(pid);
    ASSERT_FALSE(end.hung);
    ASSERT_TRUE(end.exited) << "killed by signal " << end.killedBy;
    EXPECT_EQ(end.status, 3);
    EXPECT_TRUE(
        matches(suite.read("exch/errwin.dat"), stamp + "peilrad,main,7,Nicht gen\xFCgend Speicher\r\n"))
        << suite.read("exch/errwin.dat");
    EXPECT_EQ(suite.read("exch/R.DAT"), "\"c\",0,3,\"A\",0,0,0\r\n\r\n");
}

}  // namespace
}  // namespace peilrad
