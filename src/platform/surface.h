#pragma once
// The drawing surface of a form: a software framebuffer with the drawing state that the
// program's painters rely on (current position, fill mode and colour, font, clip).
//
// Coordinates are doubles and are rounded to pixels with halves to even. Lines draw their first
// pixel and leave out the last one; boxes include both corners. Angles are in radians,
// counter-clockwise with 0 pointing right; screen y grows downwards.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/colour.h"
#include "platform/font_engine.h"

namespace peilrad {

enum class FillMode { Transparent, Solid };

// A pixel rectangle, right and bottom exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Surface {
public:
    // `fonts` may be null for a surface that never prints text.
    Surface(int width, int height, FontEngine* fonts = nullptr, int dpi = 96);

    int width() const { return width_; }
    int height() const { return height_; }
    int dpi() const { return dpi_; }
    const std::vector<std::uint32_t>& pixels() const {  // 0x00RRGGBB, row-major
        ensurePixels();
        return pixels_;
    }
    Rgb pixel(int x, int y) const;  // black outside the surface

    // --- drawing state -------------------------------------------------------------------
    double currentX() const { return curX_; }
    double currentY() const { return curY_; }
    void moveTo(double x, double y);

    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }
    Rgb fillColour() const { return fillColour_; }
    void setFillColour(Rgb c) { fillColour_ = c; }

    // The colour that print uses.
    Rgb foreColour() const { return foreColour_; }
    void setForeColour(Rgb c) { foreColour_ = c; }

    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& f) { font_ = f; }

    // Every primitive draws only inside the clip; the default is the whole surface.
    PixelRect clip() const { return clip_; }
    void setClip(const PixelRect& r);
    void resetClip();

    // --- primitives ----------------------------------------------------------------------
    void clear(Rgb c);  // the whole surface, regardless of the clip; current position to (0, 0)
    void setPixel(double x, double y, Rgb c);                         // current position -> (x, y)
    void line(double x1, double y1, double x2, double y2, Rgb c);     // current position -> (x2, y2)
    void lineTo(double x, double y, Rgb c);                           // from the current position
    void fillBox(double x1, double y1, double x2, double y2, Rgb c);  // both corners included
    void box(double x1, double y1, double x2, double y2, Rgb c);      // outline, both corners included

    // Circle or axis-parallel ellipse around (cx, cy): aspect <= 1 gives horizontal radius r and
    // vertical r * aspect, aspect > 1 vertical radius r and horizontal r / aspect. The shape
    // spans 2 * radius pixels in each direction. In solid fill mode it is filled with the fill
    // colour. The current position becomes the centre.
    void circle(double cx, double cy, double radius, Rgb outline, double aspect = 1.0);
    // The counter-clockwise arc of that shape from `start` to `end` (radians, 0..2pi; end < start
    // wraps through 0). Never filled.
    void arc(double cx, double cy, double radius, Rgb outline, double start, double end, double aspect = 1.0);

    // Fills, with the fill colour, the region around (x, y) bounded by pixels of `border`.
    // A seed on the border or outside the surface fills nothing.
    void floodFill(double x, double y, Rgb border);

    // --- text ----------------------------------------------------------------------------
    // Prints at the current position in the current font and fore colour, transparent
    // background; the current position moves to the start (x = 0) of the next text line.
    void print(std::string_view utf8);
    double textWidth(std::string_view utf8) const;
    double textHeight(std::string_view utf8 = "") const;

    // --- stored image --------------------------------------------------------------------
    // A second picture of the same size behind the visible one. While storing is on, every
    // primitive (clear and the clip included) draws into both; restoreStored copies it back.
    bool hasStoredImage() const { return !storedState_.empty(); }
    void createStoredImage(Rgb c);  // (re)fills the stored image with c; storing stays as it is
    void dropStoredImage();         // and storing off
    bool storing() const { return storing_; }
    void setStoring(bool on);  // needs a stored image
    // The stored image back into the visible pixels of r (regardless of the clip).
    void restoreStored(const PixelRect& r);
    Rgb storedPixel(int x, int y) const;  // black outside the surface or without a stored image

    // Copies the pixels of r from a surface of the same size (regardless of the clip).
    void copyPixels(const Surface& from, const PixelRect& r);

    // The bounding box of the pixels drawn since the last takeDrawnArea (the whole surface at
    // first), and taking it starts a new count. Composing and presenting copy only that much.
    PixelRect drawnArea() const { return drawn_; }
    PixelRect takeDrawnArea() { return std::exchange(drawn_, PixelRect{}); }

    // Gives the visible pixels' memory back; they are black again at the next use. For a form
    // that is hidden, whose showing repaints every pixel.
    void releasePixels();

    // --- output --------------------------------------------------------------------------
    void savePng(const std::filesystem::path& file) const;  // throws std::runtime_error

private:
    void put(int x, int y, std::uint32_t px) {
        ensurePixels();
        const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
        beforeRowChange(y, storing_);
        pixels_[i] = px;
        if (std::uint32_t* s = storedRowToWrite(y)) s[x] = px;
        touch({x, y, x + 1, y + 1});
    }
    void plot(int x, int y, std::uint32_t px) {
        if (clip_.contains(x, y)) put(x, y, px);
    }
    void touch(const PixelRect& r) {
        if (r.empty()) return;
        if (drawn_.empty()) {
            drawn_ = r;
            return;
        }
        drawn_ = {std::min(drawn_.left, r.left), std::min(drawn_.top, r.top), std::max(drawn_.right, r.right),
                  std::max(drawn_.bottom, r.bottom)};
    }
    // The stored image is kept row by row, and only the rows that differ from the visible
    // picture have pixels of their own: a screen cleared with storing on holds one picture, not
    // two, and a drawing with storing off costs the rows it touches.
    enum class StoredRow : std::uint8_t {
        Shared,  // the visible row is the stored row (the visible pixels exist)
        Filled,  // every pixel is storedFill_
        Own,     // storedRows_[y]
    };
    // Called before the visible row y changes; `stored` says whether the change goes into the
    // stored image as well. Gives the stored row pixels of its own where the change would
    // otherwise reach it, or where it must be written into them.
    void beforeRowChange(int y, bool stored) {
        if (storedState_.empty()) return;
        const StoredRow st = storedState_[static_cast<std::size_t>(y)];
        if (stored ? st == StoredRow::Filled : st == StoredRow::Shared) ownStoredRow(y);
    }
    // Where a stored drawing must also write into row y, apart from the visible pixels.
    std::uint32_t* storedRowToWrite(int y) {
        if (!storing_ || storedState_[static_cast<std::size_t>(y)] != StoredRow::Own) return nullptr;
        return storedRows_[static_cast<std::size_t>(y)].data();
    }
    void ownStoredRow(int y);
    void hspan(int x1, int x2, int y, std::uint32_t px);  // x1..x2 inclusive, clipped
    void rasterLine(int x1, int y1, int x2, int y2, std::uint32_t px);
    void ellipseShape(double cx, double cy, double radius, double aspect, Rgb outline, bool wantFill,
                      bool isArc, double start, double end);

    int width_;
    int height_;
    int dpi_;
    FontEngine* fonts_;
    // Made black on first use: a form's surface costs no memory until something is drawn on it
    // or read from it, and a form that a run never shows costs none at all.
    void ensurePixels() const {
        if (pixels_.empty())
            pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
    }
    mutable std::vector<std::uint32_t> pixels_;
    std::vector<StoredRow> storedState_;  // empty without a stored image
    std::vector<std::vector<std::uint32_t>> storedRows_;
    std::uint32_t storedFill_ = 0;
    bool storing_ = false;
    PixelRect clip_;
    double curX_ = 0.0;
    double curY_ = 0.0;
    FillMode fillMode_ = FillMode::Transparent;
    Rgb fillColour_{};
    Rgb foreColour_{};
    FontSpec font_{};
    PixelRect drawn_;
    std::vector<std::uint64_t> visited_;  // scratch of floodFill, one bit a pixel
};

}  // namespace peilrad
