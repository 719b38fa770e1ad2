/*
 * Appends one piece of text to a shared log file with a single appending write, and undoes a
 * partial write by truncating, so the file only ever gains whole pieces.
 */
#include "platform/append_file.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace peilrad {

bool appendWhole(const std::filesystem::path& file, std::string_view text, std::string_view heading) {
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        // The heading goes in only when the file is empty at the check, so a new log starts with
        // it once.
        std::string piece = st.st_size == 0 ? std::string(heading) : std::string();
        piece += text;
        ssize_t n = 0;
        do {
            n = ::write(fd, piece.data(), piece.size());
        } while (n < 0 && errno == EINTR);
        ok = n == static_cast<ssize_t>(piece.size());
        struct stat after {};
        // With O_APPEND the n bytes landed at the end, so cutting the size back by n removes the
        // torn piece: 100 bytes before and 30 written gives 130, cut back to 100.
        if (n > 0 && !ok && ::fstat(fd, &after) == 0) (void)!::ftruncate(fd, after.st_size - n);
    }
    ::close(fd);
    return ok;
}

}  // namespace peilrad
