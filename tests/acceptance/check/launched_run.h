#pragma once
// One run of the program as the menu program starts it: tools/launch in a folder of its own
// (settings file, exchange folder, trial log), in a process group of its own so that a run the
// test gives up on can be ended with everything it started.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace peilrad::acceptance {

class LaunchedRun {
public:
    // Starts tools/launch with the SDL backend on an 800x600 screen and `args` added; the run's
    // folder `folder` is emptied first.
    LaunchedRun(std::filesystem::path folder, const std::vector<std::string>& args);
    ~LaunchedRun();
    LaunchedRun(const LaunchedRun&) = delete;
    LaunchedRun& operator=(const LaunchedRun&) = delete;

    // The exit status of the run (tools/launch passes the program's on), or -1 when it has not
    // ended within `timeout`.
    int waitForEnd(std::chrono::seconds timeout);
    bool running();

    // A file the run left in its folder, byte for byte; empty when there is none.
    std::string file(const std::string& name) const;
    bool has(const std::string& name) const;
    const std::filesystem::path& folder() const { return folder_; }
    // The run's processes still alive, one a line: pid, state, where the kernel holds it and the
    // command, to tell a hang from a slow start.
    std::string processes() const;
    pid_t group() const { return launch_; }

private:
    std::filesystem::path folder_;
    pid_t launch_ = -1;
    int status_ = -1;
};

}  // namespace peilrad::acceptance
