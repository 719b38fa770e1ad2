/*
 * Tests reading a message file into ExerciseTexts, each item passed through a caller-given
 * converter. Recording converters show which items go through it and in what order, and that the
 * file has to hold every item. It also tests how a key letter is derived from a word.
 */
#include "texts/message_file.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::inputsDir;

// Converting from code page 850 to UTF-8 is what turns the umlauts into the expected text.
TEST(MessageFile, ReadsAndConvertsTheItemsTheFormsUse) {
    TextFileReader file((inputsDir() / "suite/texts/DE/prb").string());
    ExerciseTexts texts;
    readMessageFile(
        file, [](std::string_view t) { return oemToUtf8(t, "850"); }, texts);
    EXPECT_EQ(texts.sampleTitle, "Probe");
    EXPECT_EQ(texts.offerQuestion, "Wollen Sie zuerst üben?");
    EXPECT_EQ(texts.yesText, "ja");
    EXPECT_EQ(texts.noText, "nein");
    EXPECT_EQ(texts.sampleEndText, "Ende der Probe");
    EXPECT_EQ(texts.rightText, "richtig");
    EXPECT_EQ(texts.weiterCaption, "weiter <+>");
    EXPECT_EQ(texts.continueKeyCodes, "13,107");
    EXPECT_EQ(texts.instrAgainText, "Anleitung noch einmal");
    EXPECT_EQ(texts.startExerciseText, "Übung starten");
    EXPECT_EQ(texts.yesKey, "J");
    EXPECT_EQ(texts.noKey, "N");
}

TEST(MessageFile, ItemsFortyThreeFortyFourAndSeventyFourStayUnconverted) {
    TextFileReader file((inputsDir() / "suite/texts/DE/prb").string());
    ExerciseTexts texts;
    std::vector<std::string> seen;
    readMessageFile(
        file,
        [&seen](std::string_view t) {
            seen.emplace_back(t);
            return '~' + std::string(t);  // a char: "~" + ... trips GCC 12 -O3 -Wrestrict
        },
        texts);
    // Only 75 converter calls for 78 items: the three skipped items are stored as read, so
    // continueKeyCodes carries no "~".
    EXPECT_EQ(seen.size(), 75u);
    EXPECT_EQ(texts.continueKeyCodes, "13,107");
    EXPECT_EQ(texts.weiterCaption, "~weiter <+>");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "m43"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "m42"), 1);
}

// Item 20 left empty on a line of its own is one item: the file still holds all 78.
TEST(MessageFile, EmptyLineIsAnEmptyItem) {
    TextFileReader file((inputsDir() / "message_file/empty_item_20.txt").string());
    ExerciseTexts texts;
    std::vector<std::string> seen;
    readMessageFile(
        file,
        [&seen](std::string_view t) {
            seen.emplace_back(t);
            return std::string(t);
        },
        texts);
    ASSERT_GE(seen.size(), 20u);
    EXPECT_EQ(seen[18], "m19");
    EXPECT_EQ(seen[19], "");
    EXPECT_EQ(seen[20], "m21");
    EXPECT_EQ(texts.weiterCaption, "weiter <+>");
    EXPECT_EQ(texts.continueKeyCodes, "13,107");
    EXPECT_EQ(texts.instrAgainText, "Anleitung noch einmal");
    // The identity converter keeps the item's bytes, so the code page byte stays in place.
    EXPECT_EQ(texts.startExerciseText,
              "\x9a"
              "bung starten");
    // Reading stops exactly at the end: the file has nothing after the last item.
    EXPECT_TRUE(file.eof());
}

TEST(MessageFile, TooFewItemsIsEndOfFile) {
    // Both files run out before every item is read.
    for (const char* name : {"77_items.txt", "9_lines.txt"}) {
        TextFileReader file((inputsDir() / "message_file" / name).string());
        ExerciseTexts texts;
        EXPECT_THROW(readMessageFile(file, {}, texts), EndOfFileError) << name;
    }
}

TEST(MessageFile, FirstLetterInUpperCase) {
    struct Case {
        const char* text;
        const char* key;
    };
    // Only the first character is upper-cased, and it is taken as a whole UTF-8 character. "ö"
    // becomes "Ö", while "ß", "÷", a digit and the two-byte last word keep their first character
    // unchanged.
    for (const Case& c : {Case{"ja", "J"}, Case{"Yes", "Y"}, Case{"", ""}, Case{"1x", "1"}, Case{"ödem", "Ö"},
                          Case{"ßx", "ß"}, Case{"÷", "÷"}, Case{"\xd0\xb4\xd0\xb0", "\xd0\xb4"}}) {
        EXPECT_EQ(firstLetterUpper(c.text), c.key) << c.text;
    }
}

}  // namespace
}  // namespace peilrad
