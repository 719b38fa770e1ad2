// The task file at every level a command line can ask for in a fuzz run's time: the text table,
// the level's parameter record, the compass positions and the colour line it points to.

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/palette.h"
#include "input_file.h"
#include "platform/codepage.h"
#include "reader_faults.h"
#include "texts/task_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peilrad;
    const std::string name = fuzz::writeInputFile(data, size);
    // Level 0 and below read the first record, as level 1 does; 4 is the most a suite file has.
    for (std::int16_t level : std::array<std::int16_t, 5>{-1, 0, 1, 2, 4}) {
        fuzz::readExpectingFaults([&] {
            TextFileReader file(name);
            TaskDefinition task;
            readTaskFile(
                file, level, [](std::string_view t) { return oemToUtf8(t); }, task);
            ColourTables colours;
            loadColourLine(colourLine(task), colours);
        });
    }
    return 0;
}
