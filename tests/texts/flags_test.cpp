/*
 * Tests the text helpers that read marker lines of stars, flag words, single bits, comma lists and
 * cancel and continue keys. Each table test builds fresh objects per case, so no case depends on
 * another, and labels a failure with that case's input. End of file and overflow are checked as
 * thrown EndOfFileError and OverflowError.
 */
#include "texts/flags.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/numbers.h"

namespace peilrad {
namespace {

std::string starsFile() {
    return std::string(PEILRAD_TEST_INPUTS) + "/text_file/stars.txt";
}

TEST(SkipToStars, StopsAfterTheFirstLineWithEnoughStars) {
    // stars.txt: head / * / ** / x / " ***" / ****more / after
    struct Case {
        std::vector<int> skips;
        const char* nextLine;
    };
    // A line counts only if it starts with at least the asked number of stars; " ***" starts with
    // a blank and never counts. Trace {2,1}: the first skip stops after "**", the second passes
    // "x" and " ***" and stops after "****more", so "after" is next. With {0}, "head" already
    // qualifies and "*" comes next.
    for (const Case& c : {Case{{1}, "**"}, Case{{2}, "x"}, Case{{3}, "after"}, Case{{4}, "after"},
                          Case{{1, 1}, "x"}, Case{{2, 1}, "after"}, Case{{0}, "*"}}) {
        TextFileReader file(starsFile());
        for (int n : c.skips)
            skipToStars(file, n);
        EXPECT_EQ(file.readLine(), c.nextLine) << "first skip " << c.skips.front();
    }
}

// No line starts with five stars. After the skip to three stars has used up "****more", only
// "after" is left, so a further skip runs out too.
TEST(SkipToStars, MissingMarkerIsEndOfFile) {
    TextFileReader file(starsFile());
    EXPECT_THROW(skipToStars(file, 5), EndOfFileError);
    TextFileReader again(starsFile());
    skipToStars(again, 3);
    EXPECT_THROW(skipToStars(again, 1), EndOfFileError);
}

TEST(FlagWordValue, ReadsFlagWordsAndDecimals) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // A leading b or B makes a binary word read left to right, any character other than 1 counting
    // as a 0 digit. So "b101 " is 1,0,1,0 = 10, not 5. Anything else reads as a decimal rounded
    // half to even ("2.5" gives 2, "3.5" gives 4); "x" and "" give 0.
    for (Case c : {Case{"  b101", 5},
                   {"B101", 5},
                   {"b1x1", 5},
                   {"b", 0},
                   {"", 0},
                   {" 12", 12},
                   {"2.5", 2},
                   {"3.5", 4},
                   {"b11", 3},
                   {"b11000000001", 1537},
                   {"b00100011100", 284},
                   {"b10000000", 128},
                   {"b10000", 16},
                   {"b1000000000", 512},
                   {"b011000101111", 1583},
                   {"b101 ", 10},
                   {"-7", -7},
                   {"x", 0},
                   {"b1000000000000000", 32768},
                   // The sum is single precision: 24 ones are exact, 25 ones round up.
                   {"b111111111111111111111111", 16777215},
                   {"b1111111111111111111111111", 33554432}})
        EXPECT_EQ(flagWordValue(c.text), c.value) << '"' << c.text << '"';
}

// 32768 fits the 32-bit result; only the narrowing to 16 bits throws. Fifteen ones, 32767, is the
// largest word that passes.
TEST(FlagWordValue, ValuesAbove32767OverflowA16BitField) {
    EXPECT_THROW(toInt16(flagWordValue("b1000000000000000")), OverflowError);
    EXPECT_EQ(toInt16(flagWordValue("b111111111111111")), 32767);
}

// Thirty-one ones sum in single precision to exactly 2^31, one past the largest 32-bit value, so
// the word throws even though its exact value would fit.
TEST(FlagWordValue, WordsBeyond31BitsOverflow) {
    EXPECT_THROW(flagWordValue("b" + std::string(31, '1')), OverflowError);  // rounds to 2^31
    EXPECT_THROW(flagWordValue("b10000000000000000000000000000000"), OverflowError);
    EXPECT_THROW(flagWordValue("b1" + std::string(200, '0')), OverflowError);
    EXPECT_THROW(flagWordValue("99999999999"), OverflowError);
}

// Bit 15 is the sign bit: -32768 has only it set, -1 has every bit set and 32767 has bit 15 clear.
// 0x601 is 1024 + 512 + 1, so bits 10, 9 and 0 are set and bit 8 is not.
TEST(BitSet, TestsOneBitOfASignedWord) {
    struct Case {
        std::int16_t word;
        int n;
        bool set;
    };
    for (Case c : {Case{-32768, 15, true},
                   {2048, 11, true},
                   {2048, 10, false},
                   {1, 0, true},
                   {-1, 15, true},
                   {-1, 0, true},
                   {0x601, 9, true},
                   {0x601, 8, false},
                   {32767, 15, false}})
        EXPECT_EQ(bitSet(c.word, c.n), c.set) << c.word << " bit " << c.n;
}

// Each pop returns the text before the first comma, trimmed, and removes it and the comma. The
// rest keeps its own blanks, as " 7 ,x," shows.
TEST(PopItem, TakesTrimmedItemsOffTheFront) {
    std::string list = "12, 7 ,x,";
    EXPECT_EQ(popItem(list), "12");
    EXPECT_EQ(list, " 7 ,x,");
    EXPECT_EQ(popItem(list), "7");
    EXPECT_EQ(popItem(list), "x");
    EXPECT_EQ(list, "");
    EXPECT_THROW(popItem(list), std::invalid_argument);
}

// An item needs a closing comma: the blank item trims to "", while the final "a" has no comma, so
// its pop throws.
TEST(PopItem, EmptyAndBlankItems) {
    std::string list = ",   ,a";
    EXPECT_EQ(popItem(list), "");
    EXPECT_EQ(popItem(list), "");
    EXPECT_EQ(list, "a");
    EXPECT_THROW(popItem(list), std::invalid_argument);
    EXPECT_EQ(list, "a");  // a failed pop leaves the list alone
}

// Modifier bits as the tests pass them in the shift argument.
constexpr int shiftKey = 1, ctrlKey = 2, altKey = 4;

TEST(IsCancelKey, MatchesScanCodeAndModifier) {
    struct Case {
        std::int16_t shiftCode, scanCode;
        int keyCode, mods;
        bool cancels;
        const char* what;
    };
    // Shift code 8 needs Alt and 4 needs Ctrl; extra modifiers do not stop a match. Codes 0, 2 and
    // 12 never cancel. A scan code of 0 matches only some key codes.
    for (Case c : {Case{8, 45, 'X', altKey, true, "Alt+X"},
                   {8, 45, 'X', altKey | shiftKey, true, "Alt+Shift+X"},
                   {8, 45, 'X', altKey | ctrlKey, true, "Ctrl+Alt+X"},
                   {8, 45, 'X', ctrlKey, false, "Ctrl+X"},
                   {8, 45, 'X', 0, false, "X"},
                   {8, 45, 'C', altKey, false, "Alt+C"},
                   {4, 46, 'C', ctrlKey, true, "Ctrl+C"},
                   {4, 46, 'C', altKey, false, "Alt+C for Ctrl"},
                   {8, 16, 'Q', altKey, true, "Alt+Q"},
                   {8, 1, 27, altKey, true, "Alt+Esc"},
                   {4, 14, 8, ctrlKey, true, "Ctrl+Backspace"},
                   {4, 83, 46, ctrlKey, true, "Ctrl+Delete"},
                   {8, 0, 'A', altKey, true, "Alt+A with scan code 0"},
                   {8, 0, 112, altKey, true, "Alt+F1 with scan code 0"},
                   {8, 0, 'X', altKey, false, "Alt+X with scan code 0"},
                   {8, 0, 'A', 0, false, "A with scan code 0"},
                   {2, 45, 'X', ctrlKey, false, "shift code 2"},
                   {0, 45, 'X', 0, false, "shift code 0"},
                   {12, 45, 'X', altKey | ctrlKey, false, "shift code 12"}}) {
        LaunchSettings settings;
        settings.cancelShiftCode = c.shiftCode;
        settings.cancelScanCode = c.scanCode;
        EXPECT_EQ(isCancelKey(settings, c.keyCode, c.mods), c.cancels) << c.what;
    }
}

TEST(IsContinueKey, MatchesTheListedCodes) {
    struct Case {
        const char* codes;
        int keyCode;
        bool continues;
    };
    // Items are compared as numbers, so " 13 " and "13.0" match 13 and "1313" does not. One empty
    // or non-numeric item, including a trailing comma, makes the list match no key at all.
    for (Case c : {Case{"13,107", 13, true},
                   {"13,107", 107, true},
                   {"13,107", 32, false},
                   {"13", 13, true},
                   {"13", 107, false},
                   {"", 13, false},
                   {"", 0, false},
                   {" 13 , 107 ", 107, true},
                   {"13,,107", 0, false},
                   {"13,107,", 0, false},
                   {"13,x", 0, false},
                   {"1313", 13, false},
                   {"13.0", 13, true}}) {
        ExerciseTexts texts;
        texts.continueKeyCodes = c.codes;
        EXPECT_EQ(isContinueKey(texts, c.keyCode), c.continues) << '"' << c.codes << "\" key " << c.keyCode;
    }
}

}  // namespace
}  // namespace peilrad
