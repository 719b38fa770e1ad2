// Soak runs: the built program, headless on the demo suite (German, level 1, seed 1), answers a
// sample item and a main block of 999 items by script, 1000 items in all (the command line's
// three places hold no more main items). Resident memory must stay flat from the 100th item to
// the 1000th, the results record must be what the answers give, and the run must take less than
// a minute.
//
// Memory is sampled where the items end: the test watches the trial log with inotify, stops the
// program (SIGSTOP) as soon as a row is closed, reads VmRSS from /proc while it stands, and lets
// it go on. A sample therefore shows the program holding the feedback of the item of its row.
//
// The items themselves are random; tests/soak/make-items worked out their right answers once
// (read_items.txt, set_items.txt) and this test answers each main item by a plan of nine: off by
// 0, 1, ..., 7 entries or left turns, then right again, so the errors run 0, 45, 90, 135, 180,
// 135, 90, 45, 0 degrees, and the answer times 0.25 s to 2.25 s in steps of 0.25 s.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = PEILRAD_SOURCE_DIR;
const fs::path binaryDir = PEILRAD_BINARY_DIR;
constexpr int mainItems = 999;
constexpr int allItems = mainItems + 1;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The digits of an items file, one an item.
std::vector<int> itemDigits(const fs::path& file) {
    std::vector<int> digits;
    for (char c : readFile(file))
        if (c >= '0' && c <= '9') digits.push_back(c - '0');
    return digits;
}

// The plan of nine: how far off a main item is answered, and after how long.
int offsetOf(int mainItem) {
    const int pos = (mainItem - 1) % 9;
    return pos == 8 ? 0 : pos;
}
std::string waitOf(int mainItem) {
    const char* waits[] = {"0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2", "2.25"};
    return waits[(mainItem - 1) % 9];
}

// The offer accepted; the title runs out during the wait and hands over to the sample item.
const char* scriptStart = "key 74\nwait 10\n";

// Read: an answer is a list entry, reached with the arrow keys from the entry the item before
// left selected (the selection stays from item to item; the first item starts on entry 1).
std::string readScript(const std::vector<int>& right) {
    std::string s = scriptStart;
    int at = 1;
    auto answer = [&s, &at](int entry, const std::string& wait) {
        for (; at < entry; ++at)
            s += "key 40\n";
        for (; at > entry; --at)
            s += "key 38\n";
        s += "wait " + wait + "\nkey 13\nkey 13\n";
    };
    answer(right[0], "1");  // 6.96 s: the 10 s waited less the title's 3.2 s and the swing's 0.84 s, and 1 s
    s += "key 13\n";        // the sample-phase screen
    for (int m = 1; m <= mainItems; ++m)
        answer((right[m] - 1 + offsetOf(m)) % 8 + 1, waitOf(m));
    return s;
}

// Set: an answer is a number of left turns of 45 degrees from where the housing starts.
std::string setScript(const std::vector<int>& turns) {
    std::string s = scriptStart;
    auto answer = [&s](int leftTurns, const std::string& wait) {
        for (int i = 0; i < leftTurns; ++i)
            s += "key 37\n";
        s += "wait " + wait + "\nkey 13\nkey 13\n";
    };
    answer(turns[0], "1");
    s += "key 13\n";
    for (int m = 1; m <= mainItems; ++m)
        answer((turns[m] + offsetOf(m)) % 8, waitOf(m));
    return s;
}

struct MemorySample {
    int rows = 0;    // trial rows written when the program was stopped
    long rssKb = 0;  // VmRSS then
    long hwmKb = 0;  // VmHWM, the most it had held until then
};

struct SoakRun {
    int status = -1;
    double wallSeconds = 0;
    double stoppedSeconds = 0;  // of the wall time, held stopped for the samples
    double cpuSeconds = 0;
    std::vector<MemorySample> samples;
    std::string record;
    std::string trials;
    std::string stderrText;
    bool errorLog = false;
};

MemorySample memoryOf(pid_t pid, int rows) {
    MemorySample s{rows, -1, -1};
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) s.rssKb = std::strtol(line.c_str() + 6, nullptr, 10);
        if (line.starts_with("VmHWM:")) s.hwmKb = std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return s;
}

// Starts the program as tools/launch would (its --dry-run writes the settings and prints the
// command) and samples its memory at every trial row until it ends.
SoakRun runSoak(const std::string& exercise, const std::string& script) {
    const fs::path run = binaryDir / "soak" / exercise;
    fs::remove_all(run);
    fs::create_directories(run);
    std::ofstream(run / "script") << script;
    const std::string launch = (sourceDir / "tools/launch").string() + " --dry-run --exercise " + exercise +
                               " --level 1 --language DE --seed 1 --offer --samples 1 --items " +
                               std::to_string(mainItems) + " --run-dir '" + run.string() + "' --program '" +
                               (binaryDir / "peilrad").string() + "'";
    std::string command;
    if (FILE* out = popen(launch.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, out))
            command += buf;
        pclose(out);
    }
    SoakRun r;
    if (command.empty()) {
        ADD_FAILURE() << "no command from " << launch;
        return r;
    }

    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, run.c_str(), IN_CLOSE_WRITE) < 0) {
        ADD_FAILURE() << "inotify";
        return r;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(run.c_str()) != 0) _exit(127);
        setenv("PEILRAD_BACKEND", "headless", 1);
        setenv("PEILRAD_SCREEN", "1024x768", 1);
        setenv("PEILRAD_SCRIPT", (run / "script").c_str(), 1);
        setenv("PEILRAD_TRIALS", (run / "trials.csv").c_str(), 1);
        if (!freopen("stdout.txt", "w", stdout) || !freopen("stderr.txt", "w", stderr)) _exit(127);
        // exec in the shell too, so that the program keeps this process id.
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::ifstream trials;
    int rows = -1;  // without the header row
    auto countRows = [&] {
        if (!trials.is_open()) trials.open(run / "trials.csv", std::ios::binary);
        trials.clear();
        char buf[65536];
        while (trials.read(buf, sizeof buf) || trials.gcount() > 0) {
            for (std::streamsize i = 0; i < trials.gcount(); ++i)
                if (buf[i] == '\n') ++rows;
            trials.clear();
        }
    };
    int raw = 0;
    rusage usage{};
    bool ended = false;
    auto ends = [&](pid_t waited) {
        if (waited == pid && (WIFEXITED(raw) || WIFSIGNALED(raw))) ended = true;
        return ended;
    };
    while (!ended) {
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(3)) {
            kill(pid, SIGKILL);
            wait4(pid, &raw, 0, &usage);
            ADD_FAILURE() << "killed after three minutes";
            break;
        }
        pollfd pfd{watch, POLLIN, 0};
        if (poll(&pfd, 1, 20) > 0) {
            alignas(inotify_event) char events[4096];
            bool rowWritten = false;
            for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
                for (char* at = events; at < events + n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(at);
                    if (e->len > 0 && std::string(e->name) == "trials.csv") rowWritten = true;
                    at += sizeof(inotify_event) + e->len;
                }
            if (rowWritten) {
                const auto stop = std::chrono::steady_clock::now();
                kill(pid, SIGSTOP);
                if (ends(wait4(pid, &raw, WUNTRACED, &usage))) break;
                const int before = rows;
                countRows();
                if (rows != before) r.samples.push_back(memoryOf(pid, rows));
                kill(pid, SIGCONT);
                r.stoppedSeconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - stop).count();
            }
        }
        ends(wait4(pid, &raw, WNOHANG, &usage));
    }
    close(watch);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    r.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    r.record = readFile(run / "R.DAT");
    r.trials = readFile(run / "trials.csv");
    r.stderrText = readFile(run / "stderr.txt");
    r.errorLog = fs::exists(run / "errwin.dat");
    return r;
}

// The samples at the first row from 100 on and at the last row, and the largest in between.
struct Figures {
    MemorySample at100, atEnd;
    long maxBetweenKb = 0;
};
Figures figuresOf(const SoakRun& r) {
    Figures f;
    for (const MemorySample& s : r.samples) {
        if (s.rows < 100) continue;
        if (f.at100.rows == 0) f.at100 = s;
        f.atEnd = s;
        f.maxBetweenKb = std::max(f.maxBetweenKb, s.rssKb);
    }
    return f;
}

// Growth beyond this from the 100th item to the 1000th counts as a leak: 600 bytes kept an item
// exceed it over those 900 items. What grows by design, the record's two lists of numbers, holds
// about 10 KB of text after 999 items.
constexpr long allowedGrowthKb = 512;

void checkRun(const std::string& exercise, const SoakRun& r) {
    const Figures f = figuresOf(r);
    std::printf(
        "soak %s: %d memory samples; VmRSS at row %d: %ld KB, at row %d: %ld KB, largest between: %ld KB; "
        "VmHWM at row %d: %ld KB, at row %d: %ld KB; wall %.2f s less %.2f s stopped for the samples = "
        "%.2f s; CPU %.2f s\n",
        exercise.c_str(), static_cast<int>(r.samples.size()), f.at100.rows, f.at100.rssKb, f.atEnd.rows,
        f.atEnd.rssKb, f.maxBetweenKb, f.at100.rows, f.at100.hwmKb, f.atEnd.rows, f.atEnd.hwmKb,
        r.wallSeconds, r.stoppedSeconds, r.wallSeconds - r.stoppedSeconds, r.cpuSeconds);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_FALSE(r.errorLog);
#ifdef PEILRAD_SOAK_SANITIZED
    // Under the sanitizers freed memory waits in a quarantine and every access is checked: such a
    // run finds memory faults over 1000 items and still has its record checked, but its memory and
    // time tell nothing about the program's.
    std::printf("soak %s: sanitized build, memory and time not judged\n", exercise.c_str());
    return;
#endif
    EXPECT_LT(r.wallSeconds - r.stoppedSeconds, 60.0);
    // The program runs on while the test wakes up; on a loaded machine a row now and then goes
    // by before it is stopped, and after the last row it ends. The figures name the rows taken.
    EXPECT_LE(f.at100.rows, 105) << "no sample near row 100";
    EXPECT_GE(f.atEnd.rows, allItems - 5) << "no sample near the last row";
    EXPECT_GT(f.at100.rssKb, 0);
    EXPECT_LE(f.maxBetweenKb - f.at100.rssKb, allowedGrowthKb);
    EXPECT_LE(f.atEnd.rssKb - f.at100.rssKb, allowedGrowthKb);
    EXPECT_LE(f.atEnd.hwmKb - f.at100.hwmKb, allowedGrowthKb);
}

// The main block's errors and times as the record lists them: the plan's nine, 111 times.
std::string lists() {
    std::string errors, times;
    for (int i = 0; i < mainItems / 9; ++i) {
        errors += " 0, 45, 90, 135, 180, 135, 90, 45, 0,";
        times += " .25, .5, .75, 1, 1.25, 1.5, 1.75, 2, 2.25,";
    }
    return errors + times + "\r\n";
}

// The trial rows that the plan fixes: block, item, exercise, then response and error and time;
// the fields between them are checked where the items file makes them known.
std::vector<std::string> rowsOf(const std::string& trials) {
    std::vector<std::string> rows;
    std::istringstream in(trials);
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    return rows;
}
std::vector<std::string> fieldsOf(const std::string& row) {
    std::vector<std::string> fields;
    std::istringstream in(row);
    for (std::string f; std::getline(in, f, ',');)
        fields.push_back(f);
    if (!row.empty() && row.back() == ',') fields.push_back("");
    return fields;
}
const char* planErrors[] = {"0", "45", "90", "135", "180", "135", "90", "45", "0"};
const char* planTimes[] = {"0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2", "2.25"};

// Mean error 79920 / 999 = 80; the first half is the first 500 items: 55 rounds of nine and
// 0..180 (40050 / 500 = 80.1, wrong 55 * 7 + 4 = 389); the second 39870 / 499. Times: 1248.75 s in
// all, 622.5 s in the first half; per right answer 1248.75 / 222 = 5.625.

TEST(Soak, ReadExerciseThousandItems) {
    const std::vector<int> right = itemDigits(sourceDir / "tests/soak/read_items.txt");
    ASSERT_EQ(right.size(), static_cast<std::size_t>(allItems));
    const SoakRun r = runSoak("read", readScript(right));
    checkRun("read", r);
    EXPECT_EQ(r.record,
              "\"g\",80,80.1,79.8997995991984,1.25,5.625,222,777,389,-999,-30000,-30000,-30000,1.245,"
              "1.25501002004008,-99999,1000,3,\"A\",1583,\"\",144,16,285,193,28,-999,-30000,0.125\r\n"
              "\"e\",999\r\n" +
                  lists());
    const std::vector<std::string> rows = rowsOf(r.trials);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(allItems + 1));
    EXPECT_EQ(
        rows[0],
        "block,item,exercise,rotation,needle_index,housing_index,answer_index,target_direction,response,"
        "error_deg,time_s");
    int changed = 0;
    for (int k = 0; k < allItems; ++k) {
        const std::vector<std::string> f = fieldsOf(rows[k + 1]);
        ASSERT_EQ(f.size(), 11u) << rows[k + 1];
        if (std::stoi(f[6]) + 1 != right[k] && changed++ == 0)
            ADD_FAILURE() << "item " << k + 1 << " is not the one of read_items.txt: the items changed? "
                          << "(tests/soak/make-items works them out again)";
        const int m = k;  // main item number; 0 is the sample item
        const std::string expected = k == 0 ? "sample,1,read," + f[3] + "," + f[4] + "," + f[5] + "," + f[6] +
                                                  ",," + std::to_string(right[0]) + ",0,6.96"
                                            : "main," + std::to_string(m) + ",read," + f[3] + "," + f[4] +
                                                  "," + f[5] + "," + f[6] + ",," +
                                                  std::to_string((right[k] - 1 + offsetOf(m)) % 8 + 1) + "," +
                                                  planErrors[(m - 1) % 9] + "," + planTimes[(m - 1) % 9];
        if (rows[k + 1] != expected) {
            ADD_FAILURE() << "trial row " << k + 1 << ": " << rows[k + 1] << "\nexpected: " << expected;
            break;
        }
    }
}

TEST(Soak, SetExerciseThousandItems) {
    const std::vector<int> turns = itemDigits(sourceDir / "tests/soak/set_items.txt");
    ASSERT_EQ(turns.size(), static_cast<std::size_t>(allItems));
    const SoakRun r = runSoak("set", setScript(turns));
    checkRun("set", r);
    EXPECT_EQ(r.record,
              "\"g\",80,80.1,79.8997995991984,1.25,5.625,222,777,389,-999,-30000,45,-30000,1.245,"
              "1.25501002004008,-99999,1000,3,\"A\",1583,\"\",144,16,285,128,28,-999,-30000,-99999\r\n"
              "\"e\",999\r\n" +
                  lists());
    const std::vector<std::string> rows = rowsOf(r.trials);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(allItems + 1));
    for (int k = 0; k < allItems; ++k) {
        const std::vector<std::string> f = fieldsOf(rows[k + 1]);
        ASSERT_EQ(f.size(), 11u) << rows[k + 1];
        // The set response is a direction: the target when right, else the target turned by the
        // plan's offset in steps of 45 degrees.
        const int m = k;
        const int offset = k == 0 ? 0 : offsetOf(m);
        const int target = std::stoi(f[7]);
        const std::string expected =
            (k == 0 ? "sample,1" : "main," + std::to_string(m)) + ",set," + f[3] + "," + f[4] + "," + f[5] +
            "," + f[6] + "," + f[7] + "," + std::to_string((target + 45 * offset) % 360) + "," +
            (k == 0 ? "0" : planErrors[(m - 1) % 9]) + "," + (k == 0 ? "6.96" : planTimes[(m - 1) % 9]);
        if (rows[k + 1] != expected) {
            ADD_FAILURE() << "trial row " << k + 1 << ": " << rows[k + 1] << "\nexpected: " << expected
                          << "\n(if the items changed, tests/soak/make-items works them out again)";
            break;
        }
    }
}

}  // namespace
