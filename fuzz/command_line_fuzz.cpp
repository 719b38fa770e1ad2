// The fixed-layout argument of the menu program, through the whole start-up on a small suite of
// real files: the task file name (wildcards and all) is looked up in the text folder, the level
// picks the task file's record, the counts decide the sample offer, and the settings folder is
// looked for. Every run must end started or with its cancel record, never in a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "input_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "run/startup.h"

namespace {

using namespace peilrad;

struct QuietScreen : StartScreen {
    bool paletteDevice() override { return false; }
    bool ntPlatform() override { return true; }
    int screenWidth() override { return 800; }
    int screenHeight() override { return 600; }
    int dpiX() override { return 96; }
    int dpiY() override { return 96; }
    void showCancelMark() override {}
    void setupControls() override {}
    void setupFormFont() override {}
    void prepareStartScreen() override {}
};

// A copy of the test suite in the scratch folder, made once: the runs write their records and
// log lines into it.
const std::filesystem::path& suiteRoot() {
    static const std::filesystem::path root = [] {
        const std::filesystem::path to = fuzz::scratchFolder() / "suite";
        std::filesystem::copy(PEILRAD_FUZZ_SUITE, to, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(to / "exch");
        return to;
    }();
    return root;
}

// Every suite name resolves inside the copy, absolute ones and ".." included, so that no run
// reads or writes outside it (or searches the whole temp folder) whatever the command line names.
std::string inside(std::string_view name) {
    std::string n(name);
    for (std::size_t at = n.find(".."); at != std::string::npos; at = n.find(".."))
        n.erase(at, 1);
    n.erase(0, n.find_first_not_of("/\\"));
    return suiteRoot().string() + "/" + n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string commandLine(reinterpret_cast<const char*>(data), size);
    Program p;
    p.services.localPath = [](std::string_view n) { return resolvePath(inside(n)); };
    p.services.fileExists = [](std::string_view n) { return fileExists(inside(n)); };
    p.services.oemToDisplay = [&services = p.services](std::string_view t) {
        return oemToUtf8(t, services.oemCodePage);
    };
    QuietScreen screen;
    const StartupResult r = runStartup(p, screen, commandLine);
    if (!r.started && r.exitStatus != faultExitStatus) std::abort();
    // The log would grow by a line a run.
    std::error_code ignored;
    std::filesystem::remove(suiteRoot() / "errwin.dat", ignored);
    std::filesystem::remove(suiteRoot() / "exch" / "errwin.dat", ignored);
    return 0;
}
