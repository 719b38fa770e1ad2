#pragma once
// build/peilrad started as the menu program starts it, as a child process of the test: in a
// folder of its own, with the environment given, default signal dispositions, standard error
// caught, and a time limit after which it counts as hung and is killed.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace peilrad::testing {

struct ChildStart {
    std::filesystem::path folder;  // the working folder
    std::string commandLine;       // the one fixed-layout argument
    std::vector<std::string> env;  // "NAME=VALUE" to set, "-NAME" to remove
    std::filesystem::path stderrFile;
    std::function<void()> inChild;  // runs in the child just before the program starts
};

inline pid_t startProgram(const ChildStart& s) {
    const std::string program = std::string(PEILRAD_BINARY_DIR) + "/peilrad";
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(s.folder.c_str()) != 0) ::_exit(126);
    for (const std::string& e : s.env) {
        if (e.starts_with("-")) {
            ::unsetenv(e.c_str() + 1);
        } else {
            std::size_t eq = e.find('=');
            ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
    }
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    int err = ::open(s.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, 2);
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) ::dup2(null, 1), ::dup2(null, 0);
    if (s.inChild) s.inChild();
    ::execl(program.c_str(), "peilrad", s.commandLine.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

struct ChildEnd {
    bool hung = false;
    bool exited = false;
    int status = -1;     // the exit status, when it exited
    int killedBy = 0;    // the signal that killed it, when one did
    double seconds = 0;  // from the wait's start
};

inline ChildEnd waitForProgram(pid_t pid, double limitSeconds = 30) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    ChildEnd end;
    int raw = 0;
    while (::waitpid(pid, &raw, WNOHANG) == 0) {
        if (Clock::now() - start > std::chrono::duration<double>(limitSeconds)) {
            end.hung = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    end.exited = WIFEXITED(raw);
    if (end.exited) end.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) end.killedBy = WTERMSIG(raw);
    return end;
}

inline bool waitUntil(const std::function<bool()>& done, double limitSeconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace peilrad::testing
