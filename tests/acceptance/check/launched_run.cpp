/*
 * Starts the program through tools/launch in a forked child that leads a new process group, sends
 * the child's output to launch.out in the run's folder, and then watches that child. running()
 * reaps the child without blocking and stores its status. waitForEnd polls running() every 50 ms,
 * and the destructor checks it before killing the whole group. processes() finds the run's
 * processes in /proc by their group id, which equals the child's pid only because the child leads
 * its own group. file() and has() read what the run left in the folder.
 */
#include "acceptance/check/launched_run.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace peilrad::acceptance {

namespace fs = std::filesystem;

// The folder is removed and made again first, so files from an earlier run cannot pass for this
// run's output.
LaunchedRun::LaunchedRun(fs::path folder, const std::vector<std::string>& args) : folder_(std::move(folder)) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // argv[0] must be a full path because execv does not search PATH; the trial log's path reaches
    // the program as an environment setting passed through --env.
    std::vector<std::string> argv = {std::string(PEILRAD_SOURCE_DIR) + "/tools/launch",
                                     "--program",
                                     std::string(PEILRAD_BINARY_DIR) + "/peilrad",
                                     "--backend",
                                     "sdl",
                                     "--screen",
                                     "800x600",
                                     "--run-dir",
                                     folder_.string(),
                                     "--env",
                                     "PEILRAD_TRIALS=" + (folder_ / "trials.csv").string()};
    // The caller's arguments go after the fixed options.
    argv.insert(argv.end(), args.begin(), args.end());
    // Built before fork, so the child only opens, duplicates and execs between fork and execv.
    const std::string out = (folder_ / "launch.out").string();

    launch_ = fork();
    if (launch_ == 0) {
        // The child becomes leader of a group whose id is its own pid; kill(-launch_) and
        // processes() both depend on that id.
        setpgid(0, 0);
        // If the file cannot be opened, the child keeps the parent's stdout and stderr instead of
        // giving up.
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        std::vector<char*> cargs;
        for (std::string& a : argv)
            cargs.push_back(a.data());
        cargs.push_back(nullptr);
        // execv returns only on failure; _exit then ends the child without running atexit handlers
        // or flushing stdio buffers copied from the parent, and waitForEnd reports the 127.
        execv(cargs[0], cargs.data());
        _exit(127);
    }
    // Also from this side, so that the group exists before the destructor may signal it.
    if (launch_ > 0) setpgid(launch_, launch_);
}

LaunchedRun::~LaunchedRun() {
    if (running()) {
        // A negative pid signals the whole group, so whatever tools/launch started dies too;
        // waitpid then reaps the child so no zombie is left.
        kill(-launch_, SIGKILL);
        ::waitpid(launch_, nullptr, 0);
    }
}

bool LaunchedRun::running() {
    // A fork failure leaves launch_ at -1, and once status_ is set the child has already been
    // reaped and must not be waited for again.
    if (launch_ <= 0 || status_ >= 0) return false;
    int st = 0;
    if (::waitpid(launch_, &st, WNOHANG) == launch_) {
        // Death by a signal is reported as 128 plus the signal number, as a shell does: SIGKILL
        // (9) gives 137.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return false;
    }
    return true;
}

int LaunchedRun::waitForEnd(std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // running() is asked once more because the loop may have stopped on the deadline just as the
    // child ended.
    return running() ? -1 : status_;
}

std::string LaunchedRun::file(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream s;
    // A file that is missing yields no bytes, so the result is an empty string.
    s << in.rdbuf();
    return s.str();
}

std::string LaunchedRun::processes() const {
    std::string out;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        const std::string pid = e.path().filename().string();
        // Only the all-digit entries in /proc are processes.
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream statFile(e.path() / "stat");
        std::string stat;
        std::getline(statFile, stat);
        // pid (comm) state ppid pgrp ...: the command may hold blanks, so read after its ")".
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        // close + 2 skips the ")" and the blank after it, so the first word read is the state.
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        long ppid = 0, pgrp = 0;
        rest >> state >> ppid >> pgrp;
        // Group ids are compared with the child's pid, which is the run's group id.
        if (pgrp != launch_) continue;
        std::ifstream wchanFile(e.path() / "wchan");
        std::string wchan;
        std::getline(wchanFile, wchan);
        std::ifstream cmdFile(e.path() / "cmdline");
        // cmdline separates arguments with NUL bytes; they are turned into blanks for the report.
        std::string cmd((std::istreambuf_iterator<char>(cmdFile)), std::istreambuf_iterator<char>());
        for (char& c : cmd)
            if (c == '\0') c = ' ';
        std::ifstream envFile(e.path() / "environ");
        std::string env((std::istreambuf_iterator<char>(envFile)), std::istreambuf_iterator<char>());
        // environ entries are NUL-separated; the DISPLAY entry runs to the next NUL, or to the end
        // of the text when find returns npos, because substr clamps the length.
        const std::size_t display = env.find(std::string("DISPLAY=", 8));
        const std::string shown =
            display == std::string::npos ? "" : env.substr(display, env.find('\0', display) - display);
        out += pid + " " + state + " " + wchan + " " + shown + " " + cmd + "\n";
    }
    return out;
}

bool LaunchedRun::has(const std::string& name) const {
    return fs::exists(folder_ / name);
}

}  // namespace peilrad::acceptance
