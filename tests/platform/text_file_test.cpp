#include "platform/text_file.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/numbers.h"

namespace peilrad {
namespace {

std::string fixture(const std::string& name) {
    return std::string(PEILRAD_TEST_INPUTS) + "/text_file/" + name;
}

enum class Read { Line, Field };

struct Step {
    Read kind;
    std::string expected;
};

struct ReadCase {
    const char* file;
    std::vector<Step> steps;
    bool endsThere;  // nothing left after the steps, not even blanks or line ends
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.file << " (" << c.steps.size() << " reads)";
}

class TextFileReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextFileReads, GivesTheExpectedLinesAndFields) {
    const ReadCase& c = GetParam();
    TextFileReader reader(fixture(c.file));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        std::string got = step.kind == Read::Line ? reader.readLine() : reader.readField();
        EXPECT_EQ(got, step.expected) << c.file << ", read " << i + 1;
    }
    EXPECT_EQ(reader.eof(), c.endsThere) << c.file;
    if (c.endsThere) {
        EXPECT_THROW(reader.readLine(), EndOfFileError) << c.file;
        EXPECT_THROW(reader.readField(), EndOfFileError) << c.file;
    }
}

Step line(std::string s) {
    return {Read::Line, std::move(s)};
}
Step field(std::string s) {
    return {Read::Field, std::move(s)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileReads,
    ::testing::Values(
        // Whole lines keep commas, quotes and blanks; an empty line is a line.
        ReadCase{"lines_crlf.txt", {line("first, \"quoted\" line"), line(""), line("  last line  ")}, true},
        ReadCase{"lines_lf.txt", {line("first, \"quoted\" line"), line(""), line("  last line  ")}, true},
        ReadCase{"no_final_line_end.txt", {line("a"), line("b")}, true},
        // A CR without LF inside a line is text; at the very end it ends the last line.
        ReadCase{"lone_cr.txt", {line("a\rb"), line("c")}, true},
        // Fields continue over line ends; blanks around a field go, quoted commas stay.
        ReadCase{"fields_across_lines.txt",
                 {field("12"), field("7"), field("x"), field("a, b"), field("c")},
                 true},
        // A comma that ends a line and the line end are one separator, with or without the comma.
        ReadCase{"comma_before_line_end.txt", {field("x"), field("y"), line("whole, line")}, true},
        ReadCase{"no_comma_before_line_end.txt", {field("x"), field("y"), line("z")}, true},
        ReadCase{"comma_before_line_end.txt", {field("x"), field("y"), field("whole"), field("line")}, true},
        // After the closing quote the reader moves past the next separator.
        ReadCase{"text_after_quote.txt", {field("abc"), field("next")}, true},
        ReadCase{"quote_ends_line.txt", {field("abc"), line("whole line")}, true},
        ReadCase{"unterminated_quote.txt", {field("abc,def"), field("next")}, true},
        ReadCase{"empty_fields.txt", {field("a"), field(""), field("b"), field(""), field("c")}, true},
        // A blank line is one empty field, also when it holds blanks, comes first or last, or
        // follows a comma that ended the line before; the comma's line end is not a field.
        ReadCase{"blank_line.txt", {field("a"), field(""), field("b")}, true},
        ReadCase{"blank_lines_lf.txt", {field(""), field("a"), field("")}, true},
        ReadCase{"comma_then_blank_line.txt", {field("a"), field(""), field("b")}, true},
        ReadCase{"only_blanks_left.txt", {field("a"), field(""), field("")}, true},
        ReadCase{"only_blanks_left.txt", {field("a"), line("  "), line("")}, true},
        ReadCase{"dos_end_marker.txt", {line("a")}, true},
        // Bytes of the OEM code page come through untouched.
        ReadCase{"oem_bytes.txt",
                 {field("\x81"
                        "ber"),
                  field("\x84\xe1")},
                 true},
        ReadCase{"empty.txt", {}, true}));

// Blanks without a line end at the very end are no field.
TEST(TextFileReader, FieldReadWithOnlyBlanksLeftIsEndOfFile) {
    TextFileReader reader(fixture("blanks_at_end.txt"));
    reader.readField();
    EXPECT_FALSE(reader.eof());
    EXPECT_THROW(reader.readField(), EndOfFileError);
}

TEST(TextFileReader, EndOfFileErrorNamesTheFile) {
    const std::string name = fixture("no_final_line_end.txt");
    TextFileReader reader(name);
    reader.readLine();
    reader.readLine();
    try {
        reader.readLine();
        FAIL() << "no EndOfFileError";
    } catch (const EndOfFileError& e) {
        EXPECT_EQ(e.fileName(), name);
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
}

TEST(TextFileReader, OpeningWhatIsNoReadableFileNamesIt) {
    for (const std::string& name : {fixture("missing.txt"), fixture("")}) {
        try {
            TextFileReader reader(name);
            FAIL() << "opened " << name;
        } catch (const FileOpenError& e) {
            EXPECT_EQ(e.fileName(), name);
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(TextFileReader, NumericFieldsTakeTheLeadingNumber) {
    TextFileReader reader(fixture("numbers.txt"));
    EXPECT_EQ(reader.readNumber(), 12.0);
    EXPECT_EQ(reader.readNumber(), -3.5);
    EXPECT_EQ(reader.readNumber(), 0.0);              // "abc"
    EXPECT_EQ(reader.readInt16(), 7);                 // quoted
    EXPECT_THROW(reader.readInt16(), OverflowError);  // 40000
}

}  // namespace
}  // namespace peilrad
