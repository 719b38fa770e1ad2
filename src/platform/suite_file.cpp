#include "platform/suite_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace peilrad {

namespace {

constexpr const char* notFound = "Datei nicht gefunden";
constexpr const char* accessFault = "Pfad-/Dateizugriffsfehler";

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileOpenError::FileOpenError(const std::string& reason, const std::string& fileName)
    : std::runtime_error(reason + ": " + fileName), fileName_(fileName) {}

std::string readSuiteFile(const std::string& fileName) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, with no way
    // for a signal handler's record to get past it.
    Descriptor fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        throw FileOpenError(missing ? notFound : accessFault, fileName);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throw FileOpenError(accessFault, fileName);
    if (static_cast<unsigned long long>(st.st_size) > suiteFileLimit)
        throw FileOpenError(accessFault, fileName);

    // The size fstat gives is not trusted: the file may grow while it is read, and some regular
    // files (those of /proc) say 0 and have content. One byte past the limit tells it is too large.
    std::string data;
    data.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), suiteFileLimit) + 1);
    char chunk[65536];
    while (data.size() <= suiteFileLimit) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileOpenError(accessFault, fileName);
        if (n == 0) break;
        data.append(chunk, static_cast<std::size_t>(n));
    }
    if (data.size() > suiteFileLimit) throw FileOpenError(accessFault, fileName);
    return data;
}

}  // namespace peilrad
