// The palette file "stdvga64", then a colour line picking colour numbers from it.

#include <cstddef>
#include <cstdint>

#include "display/palette.h"
#include "input_file.h"
#include "reader_faults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peilrad;
    const std::string name = fuzz::writeInputFile(data, size);
    fuzz::readExpectingFaults([&] {
        TextFileReader file(name);
        ColourTables colours;
        readPaletteFile(file, colours);
        loadColourLine("29,0,1,16,8,7,15,4,1,9,2,3,4,5,14,63", colours);
    });
    return 0;
}
