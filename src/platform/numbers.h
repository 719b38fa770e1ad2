#pragma once
// Number conventions shared by every reader and writer: real-to-integer rounding, the 16-bit
// fields of the suite's files, text-to-number conversion and the number text of result lists.

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace peilrad {

// A value that does not fit the 16-bit (or 32-bit) field it is stored in. Readers catch it at
// their boundary and report it; it never wraps silently.
class OverflowError : public std::runtime_error {
public:
    explicit OverflowError(const std::string& what) : std::runtime_error(what) {}
};

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double v);

// Round half to even, then check the range of a signed 16-bit field.
std::int16_t toInt16(double v);
// Round half to even, then check the range of a signed 32-bit field.
std::int32_t toInt32(double v);

// The leading decimal number of a text: blanks skipped, optional sign, digits, optional "."
// fraction. A text that does not start with a number gives 0. There is no exponent form:
// "1e3" reads as 1. A number too large for a double gives +-infinity, so that storing it in
// a field is an overflow error rather than a wrong value.
double leadingNumber(std::string_view text);

// The number text of the result lists: a leading blank for values >= 0 (a minus sign
// otherwise), no 0 before the point of values below 1, no trailing zeros, and at most
// `significantDigits` significant digits (7 for single precision). 45 -> " 45", 2.5 -> " 2.5",
// 0.75 -> " .75". Always plain decimal, never an exponent, so every list entry reads back with
// leadingNumber. Infinity and NaN have no number text: std::domain_error.
std::string numberText(double v, int significantDigits = 15);
inline std::string numberText(float v) {
    return numberText(static_cast<double>(v), 7);
}
// Integer fields (an angular error is a 16-bit field) would otherwise be ambiguous between the
// float and double forms.
template <std::integral T>
std::string numberText(T v) {
    return numberText(static_cast<double>(v));
}

// A plain decimal form for the comma-separated records: "." as separator, no blanks, no
// exponent, no trailing zeros ("-999", "0.125"). Infinity and NaN: std::domain_error.
std::string plainNumber(double v);

}  // namespace peilrad
