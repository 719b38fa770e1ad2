#pragma once
// Fonts as the surface sees them: a description (family, size in points, bold, character set)
// and an engine that measures and rasterises UTF-8 text into an 8-bit coverage mask.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace peilrad {

struct FontSpec {
    std::string name = "Arial";
    double points = 12.0;
    bool bold = false;
    int charset = 0;  // the suite's character-set number; every font we use is Unicode, so it selects nothing

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Pixel size of a font: points * dpi / 72, rounded to whole pixels as a font height must be.
int fontPixelSize(double points, int dpi);

struct TextExtent {
    int width = 0;
    int height = 0;
};

// Coverage of a rendered text line: width * height bytes, 0 = background, 255 = full ink.
// A mask of part of a line lies at (left, top) of the mask the whole line would have.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    int left = 0;
    int top = 0;
};

class FontEngine {
public:
    virtual ~FontEngine() = default;
    // Width of the text and height of a text line (ascent + descent) in pixels.
    virtual TextExtent measure(const FontSpec& font, int dpi, std::string_view utf8) = 0;
    virtual GlyphMask render(const FontSpec& font, int dpi, std::string_view utf8) = 0;
    // What render gives in columns [from, to) of the whole line's mask; columns outside may
    // be left out. A line of a megabyte costs what its visible part costs, not 3 KB a byte.
    virtual GlyphMask renderColumns(const FontSpec& font, int dpi, std::string_view utf8, int from, int to) {
        (void)from;
        (void)to;
        return render(font, dpi, utf8);
    }
};

}  // namespace peilrad
