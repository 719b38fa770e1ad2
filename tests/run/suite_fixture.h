#pragma once
// A small suite installation in a fresh temporary folder, copied from tests/inputs/suite, for
// tests that run the start-up against real files. Relative suite names resolve inside it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/paths.h"
#include "run/program.h"

namespace peilrad::testing {

inline std::filesystem::path inputsDir() {
    return PEILRAD_TEST_INPUTS;
}

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// CR LF after every line.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "peilrad-test-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path operator/(const std::string& rel) const { return root_ / rel; }
    // A file with the given bytes; returns its full name.
    std::string file(const std::string& rel, const std::string& bytes) const {
        writeBytes(root_ / rel, bytes);
        return (root_ / rel).string();
    }

private:
    std::filesystem::path root_;
};

class TempSuite : public TempFolder {
public:
    TempSuite() {
        std::filesystem::copy(inputsDir() / "suite", root(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(root() / "exch");
    }

    std::string read(const std::string& rel) const { return readBytes(root() / rel); }
    // Puts a file of tests/inputs in place of a suite file.
    void replaceWith(const std::string& rel, const std::string& inputsRel) const {
        std::filesystem::copy_file(inputsDir() / inputsRel, root() / rel,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void remove(const std::string& rel) const { std::filesystem::remove(root() / rel); }

    // Suite names are relative to the suite's root, as if the program ran there.
    void attach(Program& program) const {
        auto root = this->root();
        auto inside = [root](std::string_view name) {
            std::string n(name);
            bool absolute = !n.empty() && (n[0] == '/' || n[0] == '\\');
            return absolute ? n : (root.string() + "/" + n);
        };
        program.services.localPath = [inside](std::string_view n) { return resolvePath(inside(n)); };
        program.services.fileExists = [inside](std::string_view n) { return fileExists(inside(n)); };
        program.services.localTime = [] {
            std::tm t{};
            t.tm_year = 2024 - 1900;
            t.tm_mon = 2;
            t.tm_mday = 7;
            t.tm_hour = 9;
            t.tm_min = 5;
            t.tm_sec = 3;
            return t;
        };
    }
};

// The fixed-layout command line: task file (5), two ignored digits, level (2), two ignored
// digits, item count (3), sample count (2), settings folder.
inline std::string commandLine(const std::string& task = "lese1", int level = 1, int items = 10,
                               int samples = 2, const std::string& folder = "cfg\\") {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%-5.5s00%2d00%3d%2d", task.c_str(), level, items, samples);
    return buf + folder;
}

}  // namespace peilrad::testing
