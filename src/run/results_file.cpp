#include "run/results_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/numbers.h"
#include "platform/run_error.h"
#include "texts/flags.h"

namespace peilrad {

namespace {

class RecordLine {
public:
    // '"' as a char: GCC 12 at -O3 sees a false -Wrestrict overlap in "\"" + std::string.
    RecordLine& text(std::string_view t) { return add('"' + std::string(t) + '"'); }
    RecordLine& integer(long v) { return add(std::to_string(v)); }
    RecordLine& number(double v) { return add(plainNumber(v)); }
    std::string end() { return line_ + "\r\n"; }

private:
    RecordLine& add(const std::string& field) {
        if (!first_) line_ += ",";
        line_ += field;
        first_ = false;
        return *this;
    }
    std::string line_;
    bool first_ = true;
};

// The value of the flag word "b11", written where the menu program expects its record version.
constexpr int recordKind = 3;

std::string resultsFileName(const Program& p) {
    return p.settings.pathLines[9] + "R.DAT";
}

void writeRecord(Program& p, const std::string& text) {
    p.settings.currentFileName = resultsFileName(p);
    replaceFile(p.services.pathOf(p.settings.currentFileName), text);
    p.settings.currentFileName.clear();
}

}  // namespace

std::string resultsRecordText(const RunResults& r, const TaskDefinition& task) {
    std::string out = RecordLine()
                          .text("g")
                          .number(r.meanError)
                          .number(r.meanErrorFirstHalf)
                          .number(r.meanErrorSecondHalf)
                          .number(r.meanTime)
                          .number(r.meanTimeRight)
                          .integer(r.rightCount)
                          .integer(r.wrongCount)
                          .integer(r.wrongAtHalf)
                          .integer(-999)
                          .integer(-30000)
                          .integer(task.needleStep)
                          .integer(-30000)
                          .number(r.meanTimeFirstHalf)
                          .number(r.meanTimeSecondHalf)
                          .integer(-99999)
                          .integer(r.itemNo)
                          .integer(recordKind)
                          .text("A")
                          .integer(r.resultMask)
                          .text("")
                          .integer(r.runInfoFlags)
                          .integer(r.userChoiceFlags)
                          .integer(r.reportedOptions)
                          .integer(task.modeWord)
                          .integer(28)
                          .integer(-999)
                          .integer(-30000)
                          .number(r.resultConstant)
                          .end();
    out += RecordLine().text("e").integer(r.itemNo - 1).end();
    out += r.errorList + r.timeList + "\r\n";
    return out;
}

std::string cancelRecordText(const RunResults& r, const TaskDefinition& task) {
    std::string out = RecordLine()
                          .text("c")
                          .integer(r.lastItemAnswered)
                          .integer(recordKind)
                          .text("A")
                          .integer(task.modeWord)
                          .integer(r.runInfoFlags)
                          .integer(r.userChoiceFlags)
                          .end();
    return out + r.errorList + r.timeList + "\r\n";
}

void writeResults(Program& p) {
    RunResults& r = p.results;
    r.resultMask = toInt16(flagWordValue("b011000101111"));
    std::string text = resultsRecordText(r, p.task);
    r.itemNo = toInt16(r.itemNo - 1);
    writeRecord(p, text);
}

void writeCancel(Program& p) {
    if (p.results.samplePhase) p.results.lastItemAnswered = 0;
    writeRecord(p, cancelRecordText(p.results, p.task));
    // After the record: a sound file that cannot be read must not hold it up.
    if (p.services.playSound && !p.settings.cancelSoundFile.empty())
        p.services.playSound(p.services.pathOf(p.settings.cancelSoundFile));
}

bool removeStaleRecord(const Program& p) {
    const std::filesystem::path path = p.services.pathOf(resultsFileName(p));
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    // A folder that is not ours to change: the old record at least says nothing any more.
    struct stat st {};
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) (void)!::ftruncate(fd, 0);
        ::close(fd);
    }
    // What is left (a folder, say) is no record, unless it is a regular file with something in it.
    return ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0;
}

void replaceFile(const std::filesystem::path& path, const std::string& text) {
    // A name of our own, made fresh by the system: nothing that already holds a name in the folder
    // (a link planted there, a folder, the leftover of an earlier run) is written through, and
    // none of it can keep the record from being written, as a name known in advance could.
    std::string name = path.string() + ".tmpXXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw RunError(errnum::pathAccess, "Pfad-/Dateizugriffsfehler");
    const std::filesystem::path temp = name;
    auto fail = [&temp] {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw RunError(errnum::pathAccess, "Pfad-/Dateizugriffsfehler");
    };
    // mkostemp makes the file for its owner alone; the menu program may read as another user,
    // so the record gets what any new file of the process gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0644 & ~mask) == 0;
    std::size_t done = 0;
    while (written && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // On the disk before the name moves, so that a crash leaves the old record or the new one.
    written = written && done == text.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) fail();
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) fail();
}

}  // namespace peilrad
