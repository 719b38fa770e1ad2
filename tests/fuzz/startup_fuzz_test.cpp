// Robustness of the start-up against broken suite files: thousands of truncated and
// byte-flipped versions of each file the start-up reads. Every run must end either with a
// started start screen or with a reported fault and a whole cancel record - never with a crash,
// a hang or a run without a record.

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "run/results_file.h"
#include "run/startup.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::commandLine;
using testing::TempSuite;

constexpr int runsPerReader = 2500;

struct QuietScreen : StartScreen {
    bool prepared = false;
    bool paletteDevice() override { return false; }
    bool ntPlatform() override { return true; }
    int screenWidth() override { return 800; }
    int screenHeight() override { return 600; }
    int dpiX() override { return 96; }
    int dpiY() override { return 120; }
    void showCancelMark() override {}
    void setupControls() override {}
    void setupFormFont() override {}
    void prepareStartScreen() override { prepared = true; }
};

class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    std::string mutate(const std::string& valid) {
        std::string s = valid;
        switch (pick(4)) {
            case 0:  // cut off
                s.resize(pick(s.size() + 1));
                break;
            case 1:  // flip bits
                for (std::size_t n = 1 + pick(3); n > 0 && !s.empty(); --n)
                    s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 2: {  // a byte that means something to the readers, in place or inserted
                static const std::string special = ",\"\r\n*-9. b\x1a\x00\xff";
                char c = special[pick(special.size())];
                std::size_t at = pick(s.size() + 1);
                if (pick(2) == 0 && at < s.size())
                    s[at] = c;
                else
                    s.insert(at, 1, c);
                break;
            }
            default: {  // a run of bytes removed or repeated
                std::size_t at = pick(s.size() + 1);
                std::size_t len = std::min<std::size_t>(pick(40), s.size() - at);
                if (pick(2) == 0)
                    s.erase(at, len);
                else
                    s.insert(at, s.substr(at, len));
            }
        }
        return s;
    }

private:
    std::size_t pick(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    std::mt19937 rng_;
};

// Keeps every file the run names inside the suite, whatever a mutated path line says.
void confine(const TempSuite& suite, Program& p) {
    std::string root = suite.root().string();
    auto inside = [root](std::string_view name) {
        std::string n(name);
        n.erase(0, n.find_first_not_of("/\\"));
        return root + "/" + n;
    };
    p.services.localPath = [inside](std::string_view n) { return resolvePath(inside(n)); };
    p.services.fileExists = [inside](std::string_view n) { return fileExists(inside(n)); };
}

struct Tally {
    int started = 0;
    int cancelled = 0;
    int unwritable = 0;  // the exchange folder a mutated settings file names does not exist
};

// One run of the start-up on the suite as it is now; checks the way it ended.
void runOnce(const TempSuite& suite, const std::string& cmd, Tally& tally, const std::string& what) {
    Program p;
    confine(suite, p);
    int boxes = 0;
    p.services.messageBox = [&boxes](std::string_view, std::string_view) { ++boxes; };
    QuietScreen screen;
    StartupResult r = runStartup(p, screen, cmd);
    if (r.started) {
        ++tally.started;
        ASSERT_TRUE(screen.prepared) << what;
        ASSERT_EQ(boxes, 0) << what;
        ASSERT_EQ(p.settings.currentFileName, "") << what;
        ASSERT_FALSE(std::filesystem::exists(p.services.pathOf(p.settings.pathLines[9] + "R.DAT"))) << what;
        return;
    }
    ASSERT_EQ(r.exitStatus, faultExitStatus) << what;
    ASSERT_EQ(boxes, 1) << what;
    ASSERT_FALSE(screen.prepared) << what;
    std::filesystem::path record = p.services.pathOf(p.settings.pathLines[9] + "R.DAT");
    std::error_code ec;
    if (!std::filesystem::is_directory(record.parent_path().empty() ? "." : record.parent_path(), ec)) {
        ++tally.unwritable;
        return;
    }
    ++tally.cancelled;
    ASSERT_EQ(testing::readBytes(record), cancelRecordText(p.results, p.task)) << what;
    std::filesystem::remove(record);
    std::string log = testing::readBytes(p.services.pathOf(p.settings.pathLines[9] + "errwin.dat"));
    ASSERT_TRUE(log.ends_with("\r\n")) << what;
}

// Whether the mutations must have broken the file at least once. A character-set file has no
// form to break: any text is a file without a line for the language.
enum class Breakable { Yes, No };

void fuzzFile(const std::string& rel, unsigned seed, Breakable breakable = Breakable::Yes) {
    TempSuite suite;
    const std::string valid = suite.read(rel);
    Mutator m(seed);
    Tally tally;
    runOnce(suite, commandLine("lese1", 2, 10, 2), tally, rel + " as it comes");
    ASSERT_EQ(tally.started, 1) << "the suite itself must start";
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runsPerReader; ++i) {
        std::string bytes = m.mutate(valid);
        testing::writeBytes(suite / rel, bytes);
        runOnce(suite, commandLine("lese1", 2, 10, 2), tally, rel + " run " + std::to_string(i));
        if (::testing::Test::HasFatalFailure()) {
            testing::writeBytes(suite / ("failing-" + std::filesystem::path(rel).filename().string()), bytes);
            FAIL() << "the input is kept as " << suite.root() << "/failing-*";
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d runs in %.2f s: %d started, %d cancelled, %d without an exchange folder\n",
                rel.c_str(), runsPerReader, seconds, tally.started, tally.cancelled, tally.unwritable);
    if (breakable == Breakable::Yes) {
        EXPECT_GT(tally.cancelled, 0) << "the mutations never broke the file";
    }
}

TEST(StartupFuzz, SettingsFile) {
    fuzzFile("cfg/CVOR", 1);
}
TEST(StartupFuzz, MessageFile) {
    fuzzFile("texts/DE/prb", 2);
}
TEST(StartupFuzz, Palette) {
    fuzzFile("data/stdvga64", 3);
}
TEST(StartupFuzz, CharsetFile) {
    fuzzFile("data/charset", 4, Breakable::No);
}
TEST(StartupFuzz, TaskFile) {
    fuzzFile("texts/DE/lese1", 5);
}

TEST(StartupFuzz, CommandLine) {
    TempSuite suite;
    Mutator m(6);
    Tally tally;
    const std::string valid = commandLine("lese1", 2, 10, 2);
    for (int i = 0; i < runsPerReader; ++i) {
        std::string cmd = m.mutate(valid);
        cmd.erase(std::remove(cmd.begin(), cmd.end(), '\0'), cmd.end());  // an argument has no NUL
        runOnce(suite, cmd, tally, "command line " + cmd);
        if (HasFatalFailure()) return;
    }
    std::printf("command line: %d runs: %d started, %d cancelled\n", runsPerReader, tally.started,
                tally.cancelled);
    EXPECT_GT(tally.cancelled, 0);
}

}  // namespace
}  // namespace peilrad
