#pragma once
// The fixed-layout command line of the menu program, read by character position.

#include <string>
#include <string_view>

#include "records/launch.h"

namespace peilrad {

// Characters `first` to `last` (1-based, inclusive; last 0 = to the end) of the text. Positions
// count characters, not bytes, so a UTF-8 letter takes one position. Beyond the end: empty.
std::string commandLineField(std::string_view commandLine, int first, int last);

// Position 17 to the end: the folder of the settings file, as written.
std::string settingsFolderOf(std::string_view commandLine);

// Positions 1 to 16 into taskFileName (without trailing blanks), levelNo, itemCount and
// sampleItemCount; the numbers of positions 6-7 and 10-11 are read and dropped. A field past the
// end of a short line gives 0.
void readCommandLineFields(std::string_view commandLine, LaunchContext& context);

}  // namespace peilrad
