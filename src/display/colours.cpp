/*
 * Looks up a colour number in the colour table, asserting that it is in range.
 */
#include "display/colours.h"

#include <cassert>

namespace peilrad {

Rgb colourOf(const ColourTables& tables, int n) {
    assert(n >= 0 && n <= 16);
    // When assertions are off, an out-of-range number returns a default Rgb instead of reading
    // outside the table.
    if (n < 0 || n > 16) return Rgb{};
    return tables.colourTable[static_cast<std::size_t>(n)];
}

}  // namespace peilrad
