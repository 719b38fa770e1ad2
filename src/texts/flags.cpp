#include "texts/flags.h"

#include <algorithm>
#include <stdexcept>

#include "platform/numbers.h"

namespace peilrad {

void skipToStars(TextFileReader& file, int n) {
    const std::string marker(static_cast<std::size_t>(std::max(n, 0)), '*');
    while (!file.readLine().starts_with(marker)) {
    }
}

std::int32_t flagWordValue(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (!text.empty() && (text.front() == 'b' || text.front() == 'B')) {
        std::string_view digits = text.substr(1);
        // The sum is single precision: words longer than 24 digits lose their low bits, and
        // anything from 2^31 on overflows below.
        float sum = 0.0f;
        float bit = 1.0f;  // becomes infinity past 2^127, which toInt32 reports as overflow
        for (auto it = digits.rbegin(); it != digits.rend(); ++it, bit *= 2.0f)
            if (*it == '1') sum += bit;
        return toInt32(sum);
    }
    return toInt32(leadingNumber(text));
}

bool bitSet(std::int16_t word, int n) {
    if (n < 0 || n > 15) return false;
    return (static_cast<std::int32_t>(word) & (std::int32_t{1} << n)) != 0;
}

std::string popItem(std::string& list) {
    const std::size_t comma = list.find(',');
    if (comma == std::string::npos)
        throw std::invalid_argument("Ungültiger Prozeduraufruf oder ungültiges Argument");
    std::string item = list.substr(0, comma);
    const std::size_t first = item.find_first_not_of(' ');
    item = first == std::string::npos ? std::string()
                                      : item.substr(first, item.find_last_not_of(' ') - first + 1);
    list.erase(0, comma + 1);
    return item;
}

namespace {

struct ScanCode {
    int keyCode, scanCode;
};
// PC keyboard scan codes of the keys that can be configured as the cancel key.
constexpr ScanCode scanCodes[] = {{'C', 46}, {'X', 45}, {'Q', 16}, {27, 1} /* Esc */, {8, 14} /* Backspace */,
                                  {46, 83} /* Delete */};

int scanCodeOf(int keyCode) {
    for (const ScanCode& s : scanCodes)
        if (s.keyCode == keyCode) return s.scanCode;
    return 0;
}

constexpr int modifierCtrl = 2;
constexpr int modifierAlt = 4;
// cancelShiftCode counts the modifiers differently from key events.
constexpr int cancelWithAlt = 8;
constexpr int cancelWithCtrl = 4;

}  // namespace

bool isCancelKey(const LaunchSettings& settings, int keyCode, int shift) {
    if (scanCodeOf(keyCode) != settings.cancelScanCode) return false;
    if (settings.cancelShiftCode == cancelWithAlt) return (shift & modifierAlt) != 0;
    if (settings.cancelShiftCode == cancelWithCtrl) return (shift & modifierCtrl) != 0;
    return false;
}

bool isContinueKey(const ExerciseTexts& texts, int keyCode) {
    // No key has a code of 0 or below. An empty or non-numeric item (an empty list, a doubled or
    // trailing comma) reads as 0 and must not turn such a code into a continue key.
    if (keyCode <= 0) return false;
    std::string list = texts.continueKeyCodes + ",";
    const auto n = std::count(list.begin(), list.end(), ',');
    for (std::ptrdiff_t k = 0; k < n; ++k)
        if (leadingNumber(popItem(list)) == static_cast<double>(keyCode)) return true;
    return false;
}

}  // namespace peilrad
