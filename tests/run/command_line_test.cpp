#include "run/command_line.h"

#include <gtest/gtest.h>

namespace peilrad {
namespace {

TEST(CommandLine, FieldsByPosition) {
    struct Case {
        const char* line;
        const char* task;
        int level, items, samples;
        const char* folder;
    };
    const Case cases[] = {
        {"lese1000300101 5C:\\suite\\cfg\\", "lese1", 3, 101, 5, "C:\\suite\\cfg\\"},
        {"stel1xx02xx 10 0\\cfg\\", "stel1", 2, 10, 0, "\\cfg\\"},  // blank before 10 skipped
        {"ab   00 1", "ab", 1, 0, 0, ""},   // short: missing numbers are 0; the name's padding goes
        {" ab  00 1", " ab", 1, 0, 0, ""},  // leading blanks stay part of the name
        {"lese1", "lese1", 0, 0, 0, ""},
        {"", "", 0, 0, 0, ""},
        {"lese100 1002.5 0x", "lese1", 1, 2, 0, "x"},  // halves to even: 2.5 -> 2
        {"lese100 1003.5 0x", "lese1", 1, 4, 0, "x"},
        {"l\xc3\xa4se100 100 10 2f", "l\xc3\xa4se1", 1, 10, 2, "f"},  // a UTF-8 letter is one position
        {"lese100-100 -5-3f g\\", "lese1", -1, -5, -3, "f g\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LaunchContext ctx;
        readCommandLineFields(c.line, ctx);
        EXPECT_EQ(ctx.taskFileName, c.task);
        EXPECT_EQ(ctx.levelNo, c.level);
        EXPECT_EQ(ctx.itemCount, c.items);
        EXPECT_EQ(ctx.sampleItemCount, c.samples);
        EXPECT_EQ(settingsFolderOf(c.line), c.folder);
    }
}

}  // namespace
}  // namespace peilrad
