#include "run/command_line.h"

#include "platform/numbers.h"

namespace peilrad {

namespace {

// Byte offset of the character at 1-based position `pos`; the text's size when it is shorter.
std::size_t byteOffset(std::string_view text, int pos) {
    std::size_t at = 0;
    for (int n = 1; n < pos && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

std::int16_t numberField(std::string_view commandLine, int first, int last) {
    return toInt16(leadingNumber(commandLineField(commandLine, first, last)));
}

}  // namespace

std::string commandLineField(std::string_view commandLine, int first, int last) {
    std::size_t from = byteOffset(commandLine, first);
    std::size_t to = last == 0 ? commandLine.size() : byteOffset(commandLine, last + 1);
    if (from >= to) return {};
    return std::string(commandLine.substr(from, to - from));
}

std::string settingsFolderOf(std::string_view commandLine) {
    return commandLineField(commandLine, 17, 0);
}

void readCommandLineFields(std::string_view commandLine, LaunchContext& context) {
    // A name shorter than five characters comes padded with blanks, which the suite's file system
    // dropped from file names; the name is kept without them, for the look-up and the reports.
    context.taskFileName = commandLineField(commandLine, 1, 5);
    while (context.taskFileName.ends_with(' '))
        context.taskFileName.pop_back();
    (void)numberField(commandLine, 6, 7);
    context.levelNo = numberField(commandLine, 8, 9);
    (void)numberField(commandLine, 10, 11);
    context.itemCount = numberField(commandLine, 12, 14);
    context.sampleItemCount = numberField(commandLine, 15, 16);
}

}  // namespace peilrad
