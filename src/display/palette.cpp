/*
 * Fills the 64-entry palette from a file of red, green, blue lines. It then builds colour numbers
 * 0 to 15 by picking palette entries by index from one comma-separated line, so loadColourLine
 * copies whatever the file put into palette64.
 */
#include "display/palette.h"

#include "platform/numbers.h"
#include "platform/run_error.h"
#include "texts/flags.h"

namespace peilrad {

namespace {

// Rounds half to even, so "254.5" gives 254; the negated test also rejects NaN.
std::uint8_t colourByte(const std::string& field) {
    double v = roundHalfEven(leadingNumber(field));
    if (!(v >= 0 && v <= 255)) throw OverflowError("Überlauf");
    return static_cast<std::uint8_t>(v);
}

}  // namespace

void readPaletteFile(TextFileReader& file, ColourTables& tables) {
    for (std::size_t k = 0; k < 64; ++k) {
        std::string line = file.readLine() + ",";
        Rgb& entry = tables.palette64[k];
        entry.r = colourByte(popItem(line));
        entry.g = colourByte(popItem(line));
        entry.b = colourByte(popItem(line));
    }
}

void loadColourLine(std::string list, ColourTables& tables) {
    list += ",";
    for (std::size_t i = 0; i < 16; ++i) {
        double p = roundHalfEven(leadingNumber(popItem(list)));
        if (!(p >= 0 && p <= 64))
            throw RunError(errnum::indexOutOfRange, "Index außerhalb des gültigen Bereichs");
        tables.colourTable[i] = tables.palette64[static_cast<std::size_t>(p)];
    }
}

}  // namespace peilrad
