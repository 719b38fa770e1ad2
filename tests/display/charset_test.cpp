#include "display/charset.h"

#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::crlf;
using testing::TempFolder;

TEST(Charset, KeyMatching) {
    struct Case {
        std::vector<std::string> lines;
        const char* language;
        int number;
    };
    const Case cases[] = {
        {{"PL,238"}, "pl", 238},
        {{"pl,238", "PL,1"}, "PL", 238},        // the first line counts
        {{"PL ,238", "xx,1"}, "pl", 0},         // the key is not trimmed
        {{"pl, 238"}, "pl", 238},               // blanks before the number are
        {{"", "PL", "PL;5", "PL,7"}, "pl", 7},  // lines without a comma match nothing
        {{"PL,x"}, "pl", 0},
        {{"PL,238.5"}, "pl", 238},
        {{"RU,204,extra"}, "ru", 204},
        {{"EN,0", "DE,1"}, "fr", 0},  // no line for the language: 0, no fault
        {{",9"}, "", 9},
        {{}, "de", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TempFolder dir;
        TextFileReader file(dir.file("charset", crlf(c.lines)));
        EXPECT_EQ(readCharsetFile(file, c.language), c.number);
    }
}

TEST(Charset, NumberOutOfRangeIsOverflow) {
    TempFolder dir;
    TextFileReader file(dir.file("charset", crlf({"PL,40000"})));
    EXPECT_THROW(readCharsetFile(file, "pl"), OverflowError);
}

}  // namespace
}  // namespace peilrad
