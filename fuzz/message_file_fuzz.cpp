// The message file "prb": 78 items, whole lines and fields, converted from the DOS code page,
// and the yes and no keys taken from their texts.

#include <cstddef>
#include <cstdint>

#include "input_file.h"
#include "platform/codepage.h"
#include "reader_faults.h"
#include "texts/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peilrad;
    const std::string name = fuzz::writeInputFile(data, size);
    fuzz::readExpectingFaults([&] {
        TextFileReader file(name);
        ExerciseTexts texts;
        // 866 turns every byte above 127 into a letter of three UTF-8 bytes or two, so the first
        // letter of the yes and no texts is taken from multi-byte text too.
        readMessageFile(
            file, [](std::string_view t) { return oemToUtf8(t, "866"); }, texts);
    });
    return 0;
}
