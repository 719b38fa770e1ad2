#pragma once
// The palette file "stdvga64" and the colour line that picks colour numbers 0 to 15 from it.

#include <string>

#include "display/colours.h"
#include "platform/text_file.h"

namespace peilrad {

// Reads lines 0 to 63 of the open palette file ("red,green,blue", further fields ignored) into
// palette64; lines after the 64th are not read. std::invalid_argument for a line with fewer
// than three fields, OverflowError for a value outside 0 to 255 after rounding,
// EndOfFileError for fewer than 64 lines.
void readPaletteFile(TextFileReader& file, ColourTables& tables);

// Copies the palette entries named by the first 16 fields of `list` into colour numbers 0 to
// 15. std::invalid_argument for fewer than 16 fields, RunError for an index outside 0 to 64.
void loadColourLine(std::string list, ColourTables& tables);

}  // namespace peilrad
