/*
 * Tests the small value helpers. incVar and decVar add or subtract in place, with a step of 1 by
 * default. Integer variables round the result half to even, and a result that does not fit throws
 * OverflowError and leaves the variable unchanged. swapVals exchanges two values. minOf and maxOf
 * compare mixed types by value and return the second argument on a tie. replaceAll replaces every
 * occurrence from left to right.
 */
#include "display/values.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/numbers.h"

namespace peilrad {
namespace {

TEST(IncDecVar, AddAndSubtractInPlace) {
    std::int16_t v = 5;
    incVar(v);
    EXPECT_EQ(v, 6);
    v = -10;
    // The second argument is the step: -10 + 360 = 350.
    incVar(v, 360);
    EXPECT_EQ(v, 350);
    v = 1;
    decVar(v, 2);
    EXPECT_EQ(v, -1);
    decVar(v);
    EXPECT_EQ(v, -2);

    double d = 0.25;
    incVar(d, 0.5);
    EXPECT_EQ(d, 0.75);
    float f = 1.0f;
    decVar(f, 0.25);
    EXPECT_EQ(f, 0.75f);
    std::int32_t big = 40000;
    // A 32-bit variable holds 80000, where a 16-bit one would overflow.
    incVar(big, 40000);
    EXPECT_EQ(big, 80000);
}

TEST(IncDecVar, IntegerVariablesRoundHalfToEven) {
    struct Case {
        std::int16_t start;
        double d;
        std::int16_t result;
    };
    // 5 + 0.5 = 5.5 rounds to 6, but 4 + 0.5 = 4.5 rounds to 4. 10.4 stays 10 and 10.6 becomes 11.
    for (Case c : {Case{5, 0.5, 6}, {4, 0.5, 4}, {0, 2.5, 2}, {0, -2.5, -2}, {10, 0.4, 10}, {10, 0.6, 11}}) {
        std::int16_t v = c.start;
        incVar(v, c.d);
        EXPECT_EQ(v, c.result) << c.start << " + " << c.d;
    }
}

TEST(IncDecVar, OverflowOfA16BitVariableIsAnErrorAndKeepsTheValue) {
    std::int16_t v = 32767;
    EXPECT_THROW(incVar(v), OverflowError);
    EXPECT_EQ(v, 32767);
    v = -32768;
    EXPECT_THROW(decVar(v), OverflowError);
    EXPECT_EQ(v, -32768);
    v = 100;
    // 100 + 40000 exceeds the 16-bit maximum of 32767.
    EXPECT_THROW(incVar(v, 40000), OverflowError);
    std::int32_t w = 2147483647;
    EXPECT_THROW(incVar(w), OverflowError);
}

TEST(SwapVals, ExchangesContents) {
    std::int16_t a = 3, b = -7;
    swapVals(a, b);
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, 3);
    std::string s = "left", t = "right";
    swapVals(s, t);
    EXPECT_EQ(s, "right");
    EXPECT_EQ(t, "left");
}

TEST(MinMaxOf, CompareNumerically) {
    EXPECT_EQ(minOf(9999, 120.5), 120.5);
    EXPECT_EQ(maxOf(9999, 120.5), 9999);
    EXPECT_EQ(minOf(315, 360 - 315), 45);
    EXPECT_EQ(maxOf(std::int16_t{-3}, 2), 2);
    // The usual conversion would turn -1 into a large unsigned value, making it the larger one;
    // here -1 is the smaller.
    EXPECT_EQ(minOf(-1, 1u), -1);  // not the usual unsigned conversion
    EXPECT_EQ(maxOf(-1, 1u), 1);
}

TEST(MinMaxOf, ReturnTheSecondArgumentOnATie) {
    // 0.0 and -0.0 compare equal; the sign shows which one came back.
    EXPECT_TRUE(std::signbit(maxOf(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(maxOf(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(minOf(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(minOf(-0.0, 0.0)));
    EXPECT_EQ(maxOf(9, 9), 9);
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutOverlap) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* result;
    };
    // The scan resumes after each replacement, so "aaa" with "aa" gives "ba" and "ababa" with
    // "aba" gives "-ba". Inserted text is not searched again ("xx" becomes "xxxx"). Matching is
    // case sensitive, and an empty search string leaves the text unchanged.
    for (Case c : {Case{"a/b/", "/", "12", "a12b12"},
                   {"aaa", "aa", "b", "ba"},
                   {"a", "abc", "x", "a"},
                   {"", "/", "x", ""},
                   {"Fehler: / Grad", "/", "90", "Fehler: 90 Grad"},
                   {"a,b,,c", ",", "\n", "a\nb\n\nc"},
                   {"xx", "x", "xx", "xxxx"},
                   {"abAB", "ab", "", "AB"},
                   {"Ab", "ab", "x", "Ab"},
                   {"ababa", "aba", "-", "-ba"},
                   {"a/b", "", "x", "a/b"}}) {
        EXPECT_EQ(replaceAll(c.text, c.find, c.replacement), c.result)
            << '"' << c.text << "\" find \"" << c.find << '"';
    }
}

}  // namespace
}  // namespace peilrad
