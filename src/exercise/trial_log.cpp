#include "exercise/trial_log.h"


#include "platform/append_file.h"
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
    return appendWhole(file, trialRowText(row) + "\n", std::string(trialLogHeader) + "\n");
}

}  // namespace peilrad
