// The character-set file "charset": the number of a language code, looked up without regard to
// case, then the DOS code page that number stands for.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "display/charset.h"
#include "input_file.h"
#include "platform/codepage.h"
#include "reader_faults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peilrad;
    const std::string name = fuzz::writeInputFile(data, size);
    // A code the file has, one it lacks, and the empty code of a settings file without one.
    for (std::string_view code : std::array<std::string_view, 3>{"en", "RU", ""}) {
        fuzz::readExpectingFaults([&] {
            TextFileReader file(name);
            const std::int16_t charsetNo = readCharsetFile(file, code);
            (void)oemCodePageOfCharset(charsetNo);
        });
    }
    return 0;
}
