/*
 * Checks that readSuiteFile reads only regular files, reached directly or through a symlink, of at
 * most suiteFileLimit bytes, and reports anything else as a FileOpenError whose reason names the
 * case. Folder gives each test its own temporary folder, in which FIFOs, sockets, links, folders
 * and sparse files are made. Every read goes through outcome, which runs it on another thread so
 * that a read that blocks fails the test instead of hanging it. The second test checks the same
 * refusal for TextFileReader on a FIFO.
 */
#include "platform/suite_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/text_file.h"

namespace peilrad {
namespace {

namespace fs = std::filesystem;

// A new temporary folder for one test, removed with all it holds when the test ends; removal
// errors are ignored.
struct Folder {
    Folder() {
        // mkdtemp fills in the XXXXXX in place, so it is handed the string's own writable buffer.
        std::string pattern = (fs::temp_directory_path() / "peilrad-suite-file-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The full path of an entry in the folder, as a string, so that cases can name entries by
    // their bare name.
    std::string operator/(const std::string& name) const { return (root / name).string(); }
    fs::path root;
};

// What readSuiteFile did with a name: the bytes, or the reason of its FileOpenError. A read
// still blocked after two seconds fails the test; a FIFO is then released by opening it for
// writing, so that the test can end.
std::string outcome(const std::string& name) {
    auto read = std::async(std::launch::async, [name]() -> std::string {
        try {
            return "read " + std::to_string(readSuiteFile(name).size()) + " bytes";
        } catch (const FileOpenError& e) {
            // Only the text before the first colon is kept, so the expected strings hold just the
            // reason and not what follows it.
            return std::string(e.what()).substr(0, std::string(e.what()).find(':'));
        }
    });
    if (read.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << name << " blocks";
        // Opening a FIFO for writing without blocking succeeds only while a reader waits on it;
        // that open gives the stuck read its writer, so read.get() below can return.
        int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return read.get();
}

// Makes a file of exactly size bytes by creating it empty and then growing it.
void sized(const std::string& name, std::size_t size) {
    std::ofstream(name, std::ios::binary).close();
    fs::resize_file(name, size);  // sparse: no disk is filled
}

TEST(SuiteFile, OnlyRegularFilesUpToTheLimitAreRead) {
    Folder f;
    std::ofstream(f / "regular", std::ios::binary) << "1,2,3\r\n";
    fs::create_symlink(f / "regular", f / "link_to_regular");
    ASSERT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", f / "link_to_device");
    fs::create_directory(f / "folder");
    // Exactly at the limit is still read (4194304 bytes in the cases below); one byte more is
    // refused.
    sized(f / "at_limit", suiteFileLimit);
    sized(f / "over_limit", suiteFileLimit + 1);
    // Binding a Unix socket to a name leaves a socket entry in the folder, one more kind of file
    // that is no regular file.
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockName = f / "socket";
    // addr was zeroed, and the name is shorter than sun_path, so the copied name stays
    // NUL-terminated.
    ASSERT_LT(sockName.size(), sizeof addr.sun_path);
    sockName.copy(addr.sun_path, sockName.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);

    struct Case {
        std::string name;
        std::string expected;
    };
    // A path that runs through a regular file counts as not found, like a missing one; a link to a
    // device is followed and refused like the device itself.
    const Case cases[] = {
        {"regular", "read 7 bytes"},
        {"link_to_regular", "read 7 bytes"},
        {"at_limit", "read 4194304 bytes"},
        {"missing", "Datei nicht gefunden"},
        {"regular/below_a_file", "Datei nicht gefunden"},
        {"fifo", "Pfad-/Dateizugriffsfehler"},
        {"link_to_device", "Pfad-/Dateizugriffsfehler"},
        {"folder", "Pfad-/Dateizugriffsfehler"},
        {"socket", "Pfad-/Dateizugriffsfehler"},
        {"over_limit", "Pfad-/Dateizugriffsfehler"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome(f / c.name), c.expected) << c.name;
    ::close(sock);
}

// Every reader of the suite's text files opens them this way.
TEST(SuiteFile, TextFileReaderRefusesWhatIsNoRegularFile) {
    Folder f;
    ASSERT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
    {
        const std::string name = f / "fifo";
        auto open = std::async(std::launch::async, [name] {
            try {
                TextFileReader reader(name);
                return std::string("opened");
            } catch (const FileOpenError& e) {
                // The error carries the full name that was opened, which the test compares with
                // the FIFO's path.
                return e.fileName();
            }
        });
        if (open.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            ADD_FAILURE() << "opening " << name << " blocks";
            int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        EXPECT_EQ(open.get(), name);
    }
}

}  // namespace
}  // namespace peilrad
