/*
 * Tests readPaletteFile and loadColourLine. readPaletteFile reads 64 "r,g,b" lines into palette64,
 * taking the leading number of each field, rounding half to even and ignoring fields after the
 * third. A broken file throws by the kind of fault. loadColourLine picks palette entries for
 * sixteen colour numbers; number 64 means black and indices outside 0..64 fail. colourOf returns
 * the chosen colour.
 */
#include "display/palette.h"

#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "platform/run_error.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::crlf;
using testing::inputsDir;
using testing::TempFolder;

// A palette file whose line 0 is `first`, the other lines "k,k,k".
ColourTables readWithFirstLine(const std::string& first, int lineCount = 64) {
    // Every line k after the first is "k,k,k", so entry k reads as grey k and any shift between
    // lines and entries shows.
    std::vector<std::string> lines = {first};
    for (int k = 1; k < lineCount; ++k)
        lines.push_back(std::to_string(k) + "," + std::to_string(k) + "," + std::to_string(k));
    TempFolder dir;
    TextFileReader file(dir.file("stdvga64", crlf(lines)));
    ColourTables tables;
    readPaletteFile(file, tables);
    return tables;
}

TEST(Palette, LineFormsAndRounding) {
    struct Case {
        const char* line;
        Rgb rgb;
    };
    const Case cases[] = {
        {"0,0,170", {0, 0, 170}},
        {"12 , 34 , 56", {12, 34, 56}},
        {"1,2,3,4,5", {1, 2, 3}},
        {"254.5,2.5,3.5", {254, 2, 4}},
        {"255,255,255", {255, 255, 255}},
        {",7,", {0, 7, 0}},     // an empty field is 0
        {"x,7y,9", {0, 7, 9}},  // the leading number of each field
        {"-0.4,0.5,255.4", {0, 0, 255}},
    };
    for (const Case& c : cases) {
        ColourTables t = readWithFirstLine(c.line);
        EXPECT_EQ(t.palette64[0], c.rgb) << c.line;
    }
    ColourTables t = readWithFirstLine("1,1,1", 70);
    EXPECT_EQ(t.palette64[63], (Rgb{63, 63, 63}));
    EXPECT_EQ(t.palette64[64], (Rgb{0, 0, 0})) << "lines after the 64th are not read";
}

TEST(Palette, BrokenFilesFailWithTheirFault) {
    enum class Fault { Argument, Overflow, EndOfFile };
    struct Case {
        const char* file;
        Fault fault;
    };
    // Each file under inputs/palette is paired with the exception type readPaletteFile must throw
    // for it.
    for (const Case& c :
         {Case{"two_fields.txt", Fault::Argument}, Case{"empty_line.txt", Fault::Argument},
          Case{"value_255_5.txt", Fault::Overflow}, Case{"negative_value.txt", Fault::Overflow},
          Case{"63_lines.txt", Fault::EndOfFile}}) {
        SCOPED_TRACE(c.file);
        TextFileReader file((inputsDir() / "palette" / c.file).string());
        ColourTables tables;
        switch (c.fault) {
            case Fault::Argument:
                EXPECT_THROW(readPaletteFile(file, tables), std::invalid_argument);
                break;
            case Fault::Overflow:
                EXPECT_THROW(readPaletteFile(file, tables), OverflowError);
                break;
            case Fault::EndOfFile:
                EXPECT_THROW(readPaletteFile(file, tables), EndOfFileError);
                break;
        }
    }
}

TEST(ColourLine, PicksPaletteEntriesForColourNumbers) {
    ColourTables t;
    for (std::size_t k = 0; k < 64; ++k)
        t.palette64[k] = Rgb{static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(100 + k), 7};
    t.palette64[5] = Rgb{255, 0, 0};
    // The first sixteen fields are used: 2.5 and 3.5 round half to even, " 9 " is read with its
    // blanks, and 63 is the sixteenth. The extra 99 and x are not checked.
    loadColourLine("5,64,2.5,3.5, 9 ,0,0,0,0,0,0,0,0,0,0,63,99,x", t);
    // ref() puts red in the low byte and blue in bits 16 to 23, so red 255 gives 255 and blue 255
    // gives 16711680.
    EXPECT_EQ(colourOf(t, 0).ref(), 255u);
    EXPECT_EQ(colourOf(t, 1), (Rgb{0, 0, 0})) << "index 64 is black";
    EXPECT_EQ(colourOf(t, 2), t.palette64[2]) << "2.5 rounds to 2";
    EXPECT_EQ(colourOf(t, 3), t.palette64[4]) << "3.5 rounds to 4";
    EXPECT_EQ(colourOf(t, 4), t.palette64[9]);
    EXPECT_EQ(colourOf(t, 15), t.palette64[63]);
    EXPECT_EQ(colourOf(t, 16), (Rgb{0, 0, 0})) << "colour 16 is never written";
    // Changing the palette after loading changes the result of colourOf, so colourOf looks up the
    // palette rather than keeping a copy.
    t.palette64[5] = Rgb{0, 0, 255};
    loadColourLine("5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", t);
    EXPECT_EQ(colourOf(t, 0).ref(), 16711680u);
}

TEST(ColourLine, ShortListsAndIndicesOutOfRangeFail) {
    ColourTables t;
    // Fifteen numbers or an empty line are too few and throw std::invalid_argument.
    EXPECT_THROW(loadColourLine("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14", t), std::invalid_argument);
    EXPECT_THROW(loadColourLine("", t), std::invalid_argument);
    // 65 and -1 lie outside 0..64 and throw RunError.
    EXPECT_THROW(loadColourLine("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,65", t), RunError);
    EXPECT_THROW(loadColourLine("-1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", t), RunError);
    // Bounds are checked after rounding, so values that round into the range pass.
    EXPECT_NO_THROW(loadColourLine("-0.5,1,2,3,4,5,6,7,8,9,10,11,12,13,14,64.5", t))
        << "-0.5 -> 0, 64.5 -> 64";
}

}  // namespace
}  // namespace peilrad
