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
    if (s.starts_with(".")) s.insert(0, "0");
    if (s.starts_with("-.")) s.insert(1, "0");
    return s;
}

}  // namespace

std::string trialRowText(const TrialRow& r) {
    std::string s = r.sample ? "sample" : "main";
    s += "," + std::to_string(r.item);
    s += r.readExercise ? ",read" : ",set";
    s += "," + std::to_string(r.rotation);
    s += "," + std::to_string(r.needleIndex);
    s += "," + std::to_string(r.housingIndex);
    s += "," + std::to_string(r.answerIndex);
    s += "," + (r.targetDirection >= 0 ? std::to_string(r.targetDirection) : std::string());
    s += "," + std::to_string(r.response);
    s += "," + std::to_string(r.errorDeg);
    s += "," + plainTime(r.timeS);
    return s;
}

bool appendTrialRow(const std::filesystem::path& file, const TrialRow& row) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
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
