/*
 * Checks the number conversions used for input and result text. roundHalfEven sends exact halves
 * to the even neighbour. toInt16 and toInt32 round first and then throw OverflowError when the
 * result is out of range. leadingNumber reads the longest number at the start of a text.
 * numberText writes a blank or minus sign in front and drops the zero before the point, and
 * plainNumber writes neither. Each test stands alone and shares no state with the others.
 */
#include "platform/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace peilrad {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in, out;
    };
    for (Case c : {Case{2.5, 2},
                   {3.5, 4},
                   {-2.5, -2},
                   {-3.5, -4},
                   {0.5, 0},
                   {1.5, 2},
                   {2.4999, 2},
                   {2.5001, 3},
                   {-0.4, 0},
                   {-0.6, -1},
                   {7, 7},
                   {32767.5, 32768}})
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(ToInt16, RoundsThenChecksTheRange) {
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(-32768.5), -32768);  // half to even stays in range
    EXPECT_EQ(toInt16(2.5), 2);
    for (double bad : {32767.5, 32768.0, -32769.0, -32768.6, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(toInt16(bad), OverflowError) << bad;
}

TEST(ToInt32, RoundsThenChecksTheRange) {
    EXPECT_EQ(toInt32(2147483647.0), 2147483647);
    // -2147483648.5 rounds to the even -2147483648, which is exactly the smallest int32.
    EXPECT_EQ(toInt32(-2147483648.5), std::numeric_limits<std::int32_t>::min());
    for (double bad : {2147483648.0, -2147483649.0, -std::numeric_limits<double>::infinity()})
        EXPECT_THROW(toInt32(bad), OverflowError) << bad;
}

// Blanks and tabs may come first, then an optional sign, then digits with an optional point.
// Reading stops at the first character that cannot continue the number. So "1.2.3" gives 1.2,
// "1e3" gives 1 because no exponent is read, and "3,5" gives 3. A sign must be followed at once by
// a digit or a point, so "- 5" gives 0, as do texts with no digit.
TEST(LeadingNumber, ReadsBlanksSignDigitsAndFraction) {
    struct Case {
        const char* text;
        double value;
    };
    for (Case c : {Case{"12", 12}, {"  12", 12},  {"\t7", 7},    {" 10", 10}, {"-3.5", -3.5},
                   {"+4", 4},      {".75", 0.75}, {"-.5", -0.5}, {"5.", 5},   {"12abc", 12},
                   {"1.2.3", 1.2}, {"1e3", 1},    {"3,5", 3},    {"- 5", 0},  {"abc", 0},
                   {"", 0},        {".", 0},      {"-", 0},      {"  ", 0},   {"007", 7}})
        EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// 9007199254740993 is one above 2^53 and has no exact double, so the result must round the way
// std::stod does.
TEST(LeadingNumber, IsTheNearestDouble) {
    // Digit-by-digit summing misses these by an ulp.
    for (const char* text : {"2.675", "0.1", "0.3", "123456.789", "9007199254740993"})
        EXPECT_EQ(leadingNumber(text), std::stod(text)) << text;
}

TEST(LeadingNumber, TooLargeForADoubleIsInfinite) {
    // A 401-digit integer is beyond the double range. It becomes plus or minus infinity rather
    // than an error, and the overflow shows up only when it is narrowed.
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(leadingNumber(huge), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber("-" + huge), -std::numeric_limits<double>::infinity());
    EXPECT_THROW(toInt16(leadingNumber(huge)), OverflowError);
    // A fraction below the smallest double underflows to zero.
    EXPECT_EQ(leadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

// A value of zero or more gets a blank where the minus sign would go, so -0.0 prints as " 0".
// Magnitudes below one lose their leading zero, and 1e20 is written out in full digits with no
// exponent.
TEST(NumberText, MatchesTheResultListForm) {
    struct Case {
        double value;
        const char* text;
    };
    for (Case c : {Case{45, " 45"},
                   {0, " 0"},
                   {-0.0, " 0"},
                   {180, " 180"},
                   {2.5, " 2.5"},
                   {0.75, " .75"},
                   {-0.75, "-.75"},
                   {-45, "-45"},
                   {0.0001, " .0001"},
                   {1234567, " 1234567"},
                   {1e20, " 100000000000000000000"},
                   {0.1, " .1"},
                   {123.125, " 123.125"}})
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

// The float overload keeps at most seven significant digits. So 1.2345678f prints as 1.234568, and
// 9.9999999f rounds up to 10. Leading zeros do not count as significant, so 0.0123456789f keeps
// seven digits after them.
TEST(NumberText, SinglePrecisionTimesHaveAtMostSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{1.2345678f, " 1.234568"},
                   {2.5f, " 2.5"},
                   {0.75f, " .75"},
                   {0.1f, " .1"},
                   {3.3f, " 3.3"},
                   {9.9999999f, " 10"},
                   {12.34567f, " 12.34567"},
                   {0.0123456789f, " .01234568"},
                   {1e-5f, " .00001"},
                   {1234567.0f, " 1234567"},
                   {0.0f, " 0"}})
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(NumberText, IntegerFieldsUseTheSameForm) {
    EXPECT_EQ(numberText(std::int16_t{135}), " 135");
    EXPECT_EQ(numberText(std::int16_t{-90}), "-90");
    EXPECT_EQ(numberText(0), " 0");
}

// Seven digits are enough to bring each float back as the same float after a round trip through a
// double.
TEST(NumberText, ReadsBackWithLeadingNumber) {
    // Times of at most seven significant digits come back as the same single-precision value.
    for (float t : {0.75f, 1.234568f, 2.5f, 0.001f, 59.99999f, -0.125f})
        EXPECT_EQ(static_cast<float>(leadingNumber(numberText(t))), t) << t;
}

// Unlike numberText, there is no blank in front of values of zero or more, and "0" stays before
// the point.
TEST(PlainNumber, HasNoBlankAndAZeroBeforeThePoint) {
    struct Case {
        double value;
        const char* text;
    };
    for (Case c : {Case{-999, "-999"},
                   {0.125, "0.125"},
                   {0, "0"},
                   {-0.0, "0"},
                   {-99999, "-99999"},
                   {45.5, "45.5"},
                   {-0.5, "-0.5"},
                   {28, "28"}})
        EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
}

// Infinite and NaN values throw std::domain_error here, whereas toInt16 throws OverflowError for
// them.
TEST(NumberTexts, RejectValuesThatAreNotFinite) {
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(numberText(bad), std::domain_error);
        EXPECT_THROW(plainNumber(bad), std::domain_error);
    }
}

}  // namespace
}  // namespace peilrad
