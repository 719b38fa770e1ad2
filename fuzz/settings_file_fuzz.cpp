// The settings file "CVOR" as the menu program may have left it: its four records, the path
// lines and the names derived from them.

#include <cstddef>
#include <cstdint>

#include "input_file.h"
#include "reader_faults.h"
#include "run/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peilrad;
    const std::string name = fuzz::writeInputFile(data, size);
    fuzz::readExpectingFaults([&] {
        TextFileReader file(name);
        LaunchSettings settings;
        readSettingsFile(file, settings);
        settings.textFolder = textFolderOf(settings);
        buildSoundFileNames(settings);
    });
    return 0;
}
