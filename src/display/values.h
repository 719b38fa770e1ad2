#pragma once
// Small value operations shared by the whole program: add or subtract in place, swap, the
// smaller or larger of two numbers, and replacing every occurrence in a text.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/numbers.h"

namespace peilrad {

namespace detail {

// Stores a computed value back into a variable in the variable's own type: integer fields are
// rounded half to even and range-checked (OverflowError), never wrapped.
template <typename T>
T storeAs(double value) {
    if constexpr (std::is_same_v<T, std::int16_t>) {
        return toInt16(value);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return toInt32(value);
    } else {
        static_assert(std::is_floating_point_v<T>, "incVar and decVar take 16-bit, 32-bit or real variables");
        return static_cast<T>(value);
    }
}

}  // namespace detail

// v <- v + d.
template <typename T>
void incVar(T& v, double d = 1.0) {
    v = detail::storeAs<T>(static_cast<double>(v) + d);
}

// v <- v - d.
template <typename T>
void decVar(T& v, double d = 1.0) {
    v = detail::storeAs<T>(static_cast<double>(v) - d);
}

template <typename T>
void swapVals(T& a, T& b) {
    std::swap(a, b);
}

namespace detail {

template <typename A, typename B>
bool numericLess(A a, B b) {
    if constexpr (std::integral<A> && std::integral<B>)
        return std::cmp_less(a, b);  // -1 < 1u, unlike the usual conversions
    else
        return static_cast<std::common_type_t<A, B>>(a) < static_cast<std::common_type_t<A, B>>(b);
}

}  // namespace detail

// a if a < b, otherwise b: the second argument on a tie (and when either is NaN).
template <typename A, typename B>
requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> std::common_type_t<A, B> minOf(A a, B b) {
    using R = std::common_type_t<A, B>;
    return detail::numericLess(a, b) ? static_cast<R>(a) : static_cast<R>(b);
}

// a if a > b, otherwise b: the second argument on a tie (and when either is NaN).
template <typename A, typename B>
requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> std::common_type_t<A, B> maxOf(A a, B b) {
    using R = std::common_type_t<A, B>;
    return detail::numericLess(b, a) ? static_cast<R>(a) : static_cast<R>(b);
}

// A copy of text in which every occurrence of find is replaced, scanning left to right:
// occurrences never overlap and replaced text is not scanned again. An empty find has no
// occurrence, so the text comes back unchanged.
std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement);

}  // namespace peilrad
