// Windows paths of the suite on this file system.

#include "platform/paths.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace peilrad {
namespace {

namespace fs = std::filesystem;

// Builds a real tree whose names on disk differ in case from the paths the tests write, so
// matching must ignore case.
class SuiteFolder : public ::testing::Test {
protected:
    SuiteFolder() {
        // ctest runs every test in a process of its own, in parallel: one folder per process.
        root = fs::path(::testing::TempDir()) / ("peilrad_paths_" + std::to_string(::getpid()));
        // Clears any tree left under the same process id before building.
        fs::remove_all(root);
        fs::create_directories(root / "Daten" / "Sub");
        touch(root / "Daten" / "CVOR");
        touch(root / "Daten" / "Sub" / "Warn.WAV");
        touch(root / "Daten" / "prb.txt");
        fs::create_directories(root / "Daten" / "folder.dir");
    }
    ~SuiteFolder() override { fs::remove_all(root); }
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    // The root stays native and only the tail carries Windows separators.
    std::string win(const std::string& tail) const {
        std::string s = root.string() + tail;
        return s;
    }

    fs::path root;
};

// Each part of the path is matched against the directory entries regardless of case. A backslash
// and a slash are both accepted as separators.
TEST_F(SuiteFolder, BackslashesAndCaseDifferencesFindTheFile) {
    EXPECT_EQ(resolvePath(win("\\daten\\sub\\WARN.wav")), root / "Daten" / "Sub" / "Warn.WAV");
    EXPECT_EQ(resolvePath(win("/Daten/CVOR")), root / "Daten" / "CVOR");
    // A missing name stays as written, and so does everything below it.
    EXPECT_EQ(resolvePath(win("\\DATEN\\nothere\\x")), root / "Daten" / "nothere" / "x");
}

// Counts as existing only a regular file matching the name. A "?" stands for exactly one
// character, so "prb.t?" misses "prb.txt".
TEST_F(SuiteFolder, ExistenceWithAndWithoutWildcards) {
    struct Case {
        const char* tail;
        bool exists;
    };
    for (Case c :
         {Case{"\\daten\\cvor", true}, Case{"\\Daten\\CVOR2", false}, Case{"\\Daten\\*.TXT", true},
          Case{"\\Daten\\prb.t?t", true}, Case{"\\Daten\\prb.t?", false}, Case{"\\daten\\sub\\*.*", true},
          Case{"\\Daten\\*.dir", false},  // folders do not count
          Case{"\\Daten\\folder.dir", false}, Case{"\\Daten\\q*", false}, Case{"\\nowhere\\*", false}}) {
        EXPECT_EQ(fileExists(win(c.tail)), c.exists) << c.tail;
    }
}

// Case is ignored for letters beyond ASCII as well, as "Ä" matching "äpfel" shows. "*a*a" against
// "banana" needs the star to give characters back after a first try.
TEST(Wildcards, MatchWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    for (Case c :
         {Case{"*", "", true}, Case{"a*b", "AxxB", true}, Case{"a*b", "axxbc", false}, Case{"?", "ab", false},
          Case{"*.wav", "warn.WAV", true}, Case{"Ä*", "äpfel", true}, Case{"*a*a", "banana", true}}) {
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
    }
}

}  // namespace
}  // namespace peilrad
