#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace peilrad {

double roundHalfEven(double v) {
    // std::nearbyint follows the current rounding mode, which is round-to-nearest-even unless
    // someone changed it; do not rely on that.
    double floorV = std::floor(v);
    double diff = v - floorV;
    if (diff > 0.5) return floorV + 1.0;
    if (diff < 0.5) return floorV;
    return std::fmod(floorV, 2.0) == 0.0 ? floorV : floorV + 1.0;
}

std::int16_t toInt16(double v) {
    double r = roundHalfEven(v);
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
        throw OverflowError("Überlauf");
    return static_cast<std::int16_t>(r);
}

std::int32_t toInt32(double v) {
    double r = roundHalfEven(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw OverflowError("Überlauf");
    return static_cast<std::int32_t>(r);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    std::string_view intDigits = text.substr(intStart, i - intStart);
    std::string_view fracDigits;
    if (i < text.size() && text[i] == '.') {
        std::size_t fracStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        fracDigits = text.substr(fracStart, i - fracStart);
    }
    if (intDigits.empty() && fracDigits.empty()) return 0.0;

    // Summing digit by digit accumulates rounding error ("2.675" would not read back as the
    // double nearest to it); from_chars rounds correctly and ignores the locale.
    std::string canonical(intDigits.empty() ? "0" : intDigits);
    if (!fracDigits.empty()) {
        canonical += '.';
        canonical += fracDigits;
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value,
                                     std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        bool tooLarge = intDigits.find_first_not_of('0') != std::string_view::npos;
        value = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

namespace {

// Digits of |v| with at most `significant` significant digits, plain decimal, no exponent,
// no trailing zeros, no leading zero before the point.
std::string plainDigits(double magnitude, int significant) {
    if (!std::isfinite(magnitude)) throw std::domain_error("number text of a value that is not finite");
    if (magnitude == 0.0) return "0";
    // A double carries at most 17 significant digits; printf takes a negative precision as 6.
    significant = std::clamp(significant, 1, 17);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    // buf is d.dddddde±XX; rebuild it as plain decimal.
    std::string mantissa;
    std::string s(buf);
    std::size_t ePos = s.find('e');
    int exponent = std::stoi(s.substr(ePos + 1));
    for (std::size_t k = 0; k < ePos; ++k)
        if (s[k] != '.') mantissa += s[k];
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    // Built by appending in place: GCC 12 at -O3 reports a false -Wrestrict overlap inside
    // std::string's operator+ when a literal is prepended.
    std::string out;
    int pointPos = exponent + 1;  // digits before the point
    if (pointPos <= 0) {
        out.assign(1, '.');
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out += mantissa;
    } else if (static_cast<std::size_t>(pointPos) >= mantissa.size()) {
        out = mantissa;
        out.append(static_cast<std::size_t>(pointPos) - mantissa.size(), '0');
    } else {
        out = mantissa;
        out.insert(static_cast<std::size_t>(pointPos), 1, '.');
    }
    return out;
}

}  // namespace

std::string numberText(double v, int significantDigits) {
    std::string digits = plainDigits(std::fabs(v), significantDigits);
    return (v < 0 && digits != "0" ? "-" : " ") + digits;
}

std::string plainNumber(double v) {
    std::string digits = plainDigits(std::fabs(v), 15);
    if (digits[0] == '.') digits = "0" + digits;
    return (v < 0 && digits != "0" ? "-" : "") + digits;
}

}  // namespace peilrad
