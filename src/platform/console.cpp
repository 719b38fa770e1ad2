#include "platform/console.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace peilrad {

void secureStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor, which is `fd` itself, since those below it are open.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
    ::signal(SIGPIPE, SIG_IGN);
    // Libraries write their warnings to standard error with plain blocking writes, on whatever
    // thread meets them. A pipe opened anew through /proc is a file description of our own, so
    // making it non-blocking leaves the starter's alone; a full pipe then drops a library's warning
    // instead of stopping the run. A pipe without a reader cannot be opened: writes to it fail
    // already.
    struct stat st {};
    if (::fstat(STDERR_FILENO, &st) == 0 && S_ISFIFO(st.st_mode)) {
        const int own = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (own >= 0) {
            ::dup2(own, STDERR_FILENO);  // without O_CLOEXEC: standard error stays what it is
            ::close(own);
        }
    }
}

void writeStderr(std::string_view text) {
    while (!text.empty()) {
        // Writable means room for at least PIPE_BUF bytes on a pipe, so a piece of that size
        // goes in whole without blocking; a regular file or /dev/null is always writable.
        pollfd p{STDERR_FILENO, POLLOUT, 0};
        if (::poll(&p, 1, 0) != 1 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)) || !(p.revents & POLLOUT))
            return;
        const ssize_t n = ::write(STDERR_FILENO, text.data(), std::min<std::size_t>(text.size(), PIPE_BUF));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace peilrad
