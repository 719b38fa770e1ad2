#include "exercise/trial_log.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/numbers.h"

namespace peilrad {

namespace {

// The list's number text without its leading blank: " 1.25" -> "1.25", " .75" -> "0.75".
std::string plainTime(float t) {
    std::string s = numberText(t);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    if (s.starts_with(".")) s.insert(s.begin(), '0');
    if (s.starts_with("-.")) s.insert(s.begin() + 1, '0');
    return s;
}

}  // namespace

std::string trialRowText(const TrialRow& r) {
    std::string s = r.sample ? "sample" : "main";
    // Appended field by field: a literal joined to a temporary string trips a false -Wrestrict of
    // GCC 12 at -O3.
    auto field = [&s](const std::string& v) {
        s += ',';
        s += v;
    };
    field(std::to_string(r.item));
    field(r.readExercise ? "read" : "set");
    field(std::to_string(r.rotation));
    field(std::to_string(r.needleIndex));
    field(std::to_string(r.housingIndex));
    field(std::to_string(r.answerIndex));
    field(r.targetDirection >= 0 ? std::to_string(r.targetDirection) : std::string());
    field(std::to_string(r.response));
    field(std::to_string(r.errorDeg));
    field(plainTime(r.timeS));
    return s;
}

bool appendTrialRow(const std::filesystem::path& file, const TrialRow& row) {
    // Not blocking: a FIFO without a reader fails here at once instead of holding the run, and one
    // with a reader is turned away below with every other file that is not a regular one.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string text;
    if (ok && st.st_size == 0) text = std::string(trialLogHeader) + "\n";
    text += trialRowText(row) + "\n";
    // One write a row, so that two lines never mix.
    ok = ok && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

}  // namespace peilrad
