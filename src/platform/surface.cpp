#include "platform/surface.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cwchar>
#include <numbers>
#include <stdexcept>

#include "platform/numbers.h"
#include "platform/png_file.h"

namespace peilrad {

namespace {

int toPixel(double v) {
    // Coordinates far outside any screen are clamped so the integer conversion stays defined;
    // the clip rejects them afterwards.
    double r = roundHalfEven(v);
    return static_cast<int>(std::clamp(r, -1.0e9, 1.0e9));
}

double normaliseAngle(double a) {
    constexpr double twoPi = 2.0 * std::numbers::pi;
    a = std::fmod(a, twoPi);
    if (a < 0) a += twoPi;
    return a;
}

}  // namespace

int fontPixelSize(double points, int dpi) {
    return std::max(1, static_cast<int>(roundHalfEven(points * dpi / 72.0)));
}

Surface::Surface(int width, int height, FontEngine* fonts, int dpi)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      dpi_(dpi),
      fonts_(fonts),
      clip_{0, 0, width_, height_},
      drawn_{0, 0, width_, height_} {}

Rgb Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{};
    if (pixels_.empty()) return Rgb{};  // nothing drawn yet: black
    return Rgb::fromPixel(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Surface::moveTo(double x, double y) {
    curX_ = x;
    curY_ = y;
}

void Surface::setClip(const PixelRect& r) {
    clip_ = {std::max(0, r.left), std::max(0, r.top), std::min(width_, r.right), std::min(height_, r.bottom)};
    if (clip_.empty()) clip_ = {0, 0, 0, 0};
}

void Surface::resetClip() {
    clip_ = {0, 0, width_, height_};
}

void Surface::clear(Rgb c) {
    // wchar_t is 32 bits here; the library's wmemset is as fast as memset on large buffers.
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    for (int y = 0; y < height_ && !storedState_.empty() && !storing_; ++y)
        beforeRowChange(y, false);
    if (pixels_.empty())
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), c.pixel());
    else
        std::wmemset(reinterpret_cast<wchar_t*>(pixels_.data()), static_cast<wchar_t>(c.pixel()),
                     pixels_.size());
    // Cleared into the stored image as well, the two pictures are one again.
    for (int y = 0; y < height_ && !storedState_.empty(); ++y) {
        if (storing_) {
            storedState_[static_cast<std::size_t>(y)] = StoredRow::Shared;
            std::vector<std::uint32_t>().swap(storedRows_[static_cast<std::size_t>(y)]);
        }
    }
    touch({0, 0, width_, height_});
    moveTo(0, 0);
}

void Surface::hspan(int x1, int x2, int y, std::uint32_t px) {
    if (y < clip_.top || y >= clip_.bottom) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, clip_.left);
    x2 = std::min(x2, clip_.right - 1);
    if (x1 > x2) return;
    ensurePixels();
    beforeRowChange(y, storing_);
    const std::size_t base = static_cast<std::size_t>(y) * width_;
    // The library's wmemset fills rows of whole-screen boxes several times faster than a loop.
    const std::size_t n = static_cast<std::size_t>(x2 - x1) + 1;
    std::wmemset(reinterpret_cast<wchar_t*>(pixels_.data() + base + x1), static_cast<wchar_t>(px), n);
    if (std::uint32_t* stored = storedRowToWrite(y))
        std::wmemset(reinterpret_cast<wchar_t*>(stored + x1), static_cast<wchar_t>(px), n);
    touch({x1, y, x2 + 1, y + 1});
}

void Surface::setPixel(double x, double y, Rgb c) {
    plot(toPixel(x), toPixel(y), c.pixel());
    moveTo(x, y);
}

void Surface::rasterLine(int x1, int y1, int x2, int y2, std::uint32_t px) {
    // Pixel i (0 <= i < n) of a line lies i steps along the major axis and round(i * minor / major)
    // steps, halves away from the start, along the minor one. The end pixel (i = n) is left out, so
    // consecutive segments never set a pixel twice. Only the steps whose major coordinate lies
    // inside the clip are walked, so a line far longer than the surface costs no more than one
    // across it.
    const std::int64_t adx = std::abs(static_cast<std::int64_t>(x2) - x1);
    const std::int64_t ady = std::abs(static_cast<std::int64_t>(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool xMajor = adx >= ady;
    const std::int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (major == 0) return;
    const int majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
    const int majorStep = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
    const int lo = xMajor ? clip_.left : clip_.top, hi = xMajor ? clip_.right : clip_.bottom;  // [lo, hi)
    if (lo >= hi) return;
    // Steps i with lo <= majorStart + majorStep * i < hi.
    std::int64_t iFrom = 0, iTo = major;  // [iFrom, iTo)
    if (majorStep > 0) {
        iFrom = std::max<std::int64_t>(iFrom, static_cast<std::int64_t>(lo) - majorStart);
        iTo = std::min<std::int64_t>(iTo, static_cast<std::int64_t>(hi) - majorStart);
    } else {
        iFrom = std::max<std::int64_t>(iFrom, static_cast<std::int64_t>(majorStart) - (hi - 1));
        iTo = std::min<std::int64_t>(iTo, static_cast<std::int64_t>(majorStart) - lo + 1);
    }
    if (iFrom >= iTo) return;
    // Minor offset q = floor((2 * i * minor + major) / (2 * major)), kept incrementally; since
    // minor <= major it grows by at most one a step.
    const std::int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
    const std::int64_t num = 2 * iFrom * minor + major;
    std::int64_t q = num / twoMajor, r = num % twoMajor;
    const int minorLo = xMajor ? clip_.top : clip_.left, minorHi = xMajor ? clip_.bottom : clip_.right;
    std::int64_t a = majorStart + majorStep * iFrom;
    for (std::int64_t i = iFrom; i < iTo; ++i, a += majorStep) {
        const std::int64_t b = minorStart + minorStep * q;
        if (b >= minorLo && b < minorHi) {
            const std::int64_t x = xMajor ? a : b, y = xMajor ? b : a;
            put(static_cast<int>(x), static_cast<int>(y), px);
        }
        r += twoMinor;
        if (r >= twoMajor) {
            r -= twoMajor;
            ++q;
        }
    }
}

void Surface::line(double x1, double y1, double x2, double y2, Rgb c) {
    rasterLine(toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2), c.pixel());
    moveTo(x2, y2);
}

void Surface::lineTo(double x, double y, Rgb c) {
    line(curX_, curY_, x, y, c);
}

void Surface::fillBox(double x1, double y1, double x2, double y2, Rgb c) {
    int ax = toPixel(x1), ay = toPixel(y1), bx = toPixel(x2), by = toPixel(y2);
    if (ay > by) std::swap(ay, by);
    for (int y = std::max(ay, clip_.top); y <= std::min(by, clip_.bottom - 1); ++y)
        hspan(ax, bx, y, c.pixel());
    moveTo(x2, y2);
}

void Surface::box(double x1, double y1, double x2, double y2, Rgb c) {
    int ax = toPixel(x1), ay = toPixel(y1), bx = toPixel(x2), by = toPixel(y2);
    if (ay > by) std::swap(ay, by);
    std::uint32_t px = c.pixel();
    hspan(ax, bx, ay, px);
    hspan(ax, bx, by, px);
    for (int y = ay + 1; y < by; ++y) {
        plot(ax, y, px);
        plot(bx, y, px);
    }
    moveTo(x2, y2);
}

void Surface::circle(double cx, double cy, double radius, Rgb outline, double aspect) {
    ellipseShape(cx, cy, radius, aspect, outline, fillMode_ == FillMode::Solid, false, 0, 0);
    moveTo(cx, cy);
}

void Surface::arc(double cx, double cy, double radius, Rgb outline, double start, double end, double aspect) {
    ellipseShape(cx, cy, radius, aspect, outline, false, true, start, end);
    moveTo(cx, cy);
}

void Surface::ellipseShape(double cx, double cy, double radius, double aspect, Rgb outline, bool wantFill,
                           bool isArc, double start, double end) {
    if (!(radius > 0) || !(aspect > 0)) return;
    double rx = aspect <= 1.0 ? radius : radius / aspect;
    double ry = aspect <= 1.0 ? radius * aspect : radius;
    // The shape is inscribed in the pixel box [L, R) x [T, B), 2 * radius pixels across.
    int left = toPixel(cx - rx), right = toPixel(cx + rx);
    int top = toPixel(cy - ry), bottom = toPixel(cy + ry);
    if (right <= left || bottom <= top) return;
    // Centre and semi-axes measured between pixel centres.
    double xc = (left + right - 1) / 2.0, yc = (top + bottom - 1) / 2.0;
    double a = (right - left - 1) / 2.0, b = (bottom - top - 1) / 2.0;

    // Offsets are rounded half up from each edge, so the shape is exactly symmetric.
    auto inset = [](double semi, double d, double other) {
        if (other <= 0) return 0.0;
        double t = 1.0 - (d / other) * (d / other);
        return std::floor(semi - semi * std::sqrt(std::max(0.0, t)) + 0.5);
    };

    if (wantFill) {
        std::uint32_t fillPx = fillColour_.pixel();
        for (int y = top; y < bottom; ++y) {
            int off = static_cast<int>(inset(a, y - yc, b));
            hspan(left + off, right - 1 - off, y, fillPx);
        }
    }

    double startN = normaliseAngle(start), endN = normaliseAngle(end);
    bool full = !isArc || startN == endN;
    auto onArc = [&](int x, int y) {
        if (full) return true;
        double ang = normaliseAngle(std::atan2(-(y - yc), x - xc));
        return startN <= endN ? (ang >= startN && ang <= endN) : (ang >= startN || ang <= endN);
    };
    std::uint32_t px = outline.pixel();
    auto put = [&](int x, int y) {
        if (onArc(x, y)) plot(x, y, px);
    };
    // Row pass and column pass together leave no gaps on the steep and the flat parts.
    for (int y = top; y < bottom; ++y) {
        int off = static_cast<int>(inset(a, y - yc, b));
        put(left + off, y);
        put(right - 1 - off, y);
    }
    for (int x = left; x < right; ++x) {
        int off = static_cast<int>(inset(b, x - xc, a));
        put(x, top + off);
        put(x, bottom - 1 - off);
    }
}

void Surface::floodFill(double x, double y, Rgb border) {
    int sx = toPixel(x), sy = toPixel(y);
    if (!clip_.contains(sx, sy)) return;
    const std::uint32_t borderPx = border.pixel();
    const std::size_t w = static_cast<std::size_t>(width_);
    ensurePixels();
    if (pixels_[static_cast<std::size_t>(sy) * w + sx] == borderPx) return;

    // Pass 1 finds the reachable pixels as spans; pass 2 paints them. Keeping the two apart lets
    // the fill colour equal the border or the region's own colour, and the pixels do not change
    // while pass 1 runs, so a run found open stays open but for the visited marks.
    visited_.assign((pixels().size() + 63) / 64, 0);
    auto isVisited = [&](std::size_t i) { return ((visited_[i >> 6] >> (i & 63)) & 1u) != 0; };
    // First index in [i, end) whose visited bit equals `want`, or end.
    auto findBit = [&](std::size_t i, std::size_t end, bool want) {
        while (i < end) {
            std::uint64_t word = want ? visited_[i >> 6] : ~visited_[i >> 6];
            word &= ~std::uint64_t{0} << (i & 63);
            if (word != 0) return std::min(end, (i & ~std::size_t{63}) + std::countr_zero(word));
            i = (i | 63) + 1;
        }
        return end;
    };
    auto markSpan = [&](std::size_t from, std::size_t to) {  // inclusive
        for (std::size_t i = from; i <= to;) {
            if ((i & 63) == 0 && i + 63 <= to) {
                visited_[i >> 6] = ~std::uint64_t{0};
                i += 64;
            } else {
                visited_[i >> 6] |= std::uint64_t{1} << (i & 63);
                ++i;
            }
        }
    };

    struct Span {
        int y, x1, x2;  // inclusive
    };
    std::vector<Span> spans;
    std::vector<Span> stack;  // runs of open pixels waiting to be taken
    stack.push_back({sy, sx, sx});
    while (!stack.empty()) {
        Span run = stack.back();
        stack.pop_back();
        const std::size_t base = static_cast<std::size_t>(run.y) * w;
        const std::uint32_t* row = pixels_.data() + base;
        std::size_t i = base + run.x1, runEnd = base + run.x2 + 1;
        while ((i = findBit(i, runEnd, false)) < runEnd) {
            std::size_t j = findBit(i, runEnd, true);
            int x1 = static_cast<int>(i - base), x2 = static_cast<int>(j - base) - 1;
            while (x1 - 1 >= clip_.left && row[x1 - 1] != borderPx && !isVisited(base + x1 - 1))
                --x1;
            while (x2 + 1 < clip_.right && row[x2 + 1] != borderPx && !isVisited(base + x2 + 1))
                ++x2;
            markSpan(base + x1, base + x2);
            spans.push_back({run.y, x1, x2});
            for (int ny : {run.y - 1, run.y + 1}) {
                if (ny < clip_.top || ny >= clip_.bottom) continue;
                const std::size_t nbase = static_cast<std::size_t>(ny) * w;
                const std::uint32_t* nrow = pixels_.data() + nbase;
                std::size_t k = nbase + x1, kEnd = nbase + x2 + 1;
                while ((k = findBit(k, kEnd, false)) < kEnd) {
                    std::size_t stop = findBit(k, kEnd, true);
                    // Split the unvisited stretch at border pixels into open runs.
                    int nx = static_cast<int>(k - nbase), last = static_cast<int>(stop - nbase);
                    while (nx < last) {
                        while (nx < last && nrow[nx] == borderPx)
                            ++nx;
                        int a = nx;
                        while (nx < last && nrow[nx] != borderPx)
                            ++nx;
                        if (nx > a) stack.push_back({ny, a, nx - 1});
                    }
                    k = stop;
                }
            }
            i = base + static_cast<std::size_t>(x2) + 1;
        }
    }
    std::uint32_t fillPx = fillColour_.pixel();
    for (const Span& sp : spans)
        hspan(sp.x1, sp.x2, sp.y, fillPx);
}

void Surface::print(std::string_view utf8) {
    if (!fonts_) throw std::logic_error("surface has no font engine");
    const int lineHeight = fonts_->measure(font_, dpi_, {}).height;
    const int x0 = toPixel(curX_), y0 = toPixel(curY_);
    // Only what can land inside the clip is rendered: a line starting below it shows nothing, and
    // of a long one only the columns the clip lets through are asked for.
    GlyphMask mask;
    if (y0 < clip_.bottom && !clip_.empty())
        mask = fonts_->renderColumns(font_, dpi_, utf8, clip_.left - x0, clip_.right - x0);
    ensurePixels();
    const int ox = x0 + mask.left, oy = y0 + mask.top;
    const int xFrom = std::max(ox, clip_.left), xTo = std::min(ox + mask.width, clip_.right);
    const int yFrom = std::max(oy, clip_.top), yTo = std::min(oy + mask.height, clip_.bottom);
    const Rgb fg = foreColour_;
    const std::uint32_t fgPx = fg.pixel();
    // Anti-aliased edges blend the ink over what is there (transparent background); the stored
    // image blends over its own pixel, which may differ from the visible one.
    auto ink = [&](std::uint32_t& px, unsigned a) {
        if (a == 255) {
            px = fgPx;
            return;
        }
        const Rgb bg = Rgb::fromPixel(px);
        auto mix = [a](unsigned f, unsigned g) {
            return static_cast<std::uint8_t>((f * a + g * (255 - a) + 127) / 255);
        };
        px = Rgb{mix(fg.r, bg.r), mix(fg.g, bg.g), mix(fg.b, bg.b)}.pixel();
    };
    for (int y = yFrom; y < yTo && xFrom < xTo; ++y) {
        const std::uint8_t* cov = mask.coverage.data() + static_cast<std::size_t>(y - oy) * mask.width;
        const std::size_t base = static_cast<std::size_t>(y) * width_;
        beforeRowChange(y, storing_);
        std::uint32_t* stored = storedRowToWrite(y);
        for (int x = xFrom; x < xTo; ++x) {
            const unsigned a = cov[x - ox];
            if (a == 0) continue;
            ink(pixels_[base + x], a);
            if (stored) ink(stored[x], a);
        }
    }
    touch({xFrom, yFrom, xTo, yTo});
    moveTo(0, curY_ + lineHeight);
}

double Surface::textWidth(std::string_view utf8) const {
    if (!fonts_) throw std::logic_error("surface has no font engine");
    return fonts_->measure(font_, dpi_, utf8).width;
}

double Surface::textHeight(std::string_view utf8) const {
    if (!fonts_) throw std::logic_error("surface has no font engine");
    return fonts_->measure(font_, dpi_, utf8).height;
}

void Surface::ownStoredRow(int y) {
    const std::size_t i = static_cast<std::size_t>(y);
    if (storedState_[i] == StoredRow::Shared) {
        const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(i * width_);
        storedRows_[i].assign(row, row + width_);
    } else {
        storedRows_[i].assign(static_cast<std::size_t>(width_), storedFill_);
    }
    storedState_[i] = StoredRow::Own;
}

void Surface::releasePixels() {
    if (pixels_.empty()) return;
    for (int y = 0; y < height_ && !storedState_.empty(); ++y)
        beforeRowChange(y, false);
    std::vector<std::uint32_t>().swap(pixels_);
}

void Surface::createStoredImage(Rgb c) {
    storedFill_ = c.pixel();
    storedState_.assign(static_cast<std::size_t>(height_), StoredRow::Filled);
    storedRows_.clear();
    storedRows_.resize(static_cast<std::size_t>(height_));
}

void Surface::dropStoredImage() {
    std::vector<StoredRow>().swap(storedState_);
    std::vector<std::vector<std::uint32_t>>().swap(storedRows_);
    storing_ = false;
}

void Surface::setStoring(bool on) {
    if (on && !hasStoredImage()) throw std::logic_error("storing needs a stored image");
    storing_ = on;
}

void Surface::restoreStored(const PixelRect& r) {
    if (!hasStoredImage()) return;
    ensurePixels();
    const int l = std::max(0, r.left), t = std::max(0, r.top);
    const int rt = std::min(width_, r.right), b = std::min(height_, r.bottom);
    for (int y = t; y < b && l < rt; ++y) {
        const std::size_t i = static_cast<std::size_t>(y);
        std::uint32_t* to = pixels_.data() + i * width_;
        switch (storedState_[i]) {
            case StoredRow::Shared:
                continue;
            case StoredRow::Filled:
                std::fill(to + l, to + rt, storedFill_);
                break;
            case StoredRow::Own:
                std::copy(storedRows_[i].begin() + l, storedRows_[i].begin() + rt, to + l);
                break;
        }
        // A whole row restored is the stored row again.
        if (l == 0 && rt == width_) {
            storedState_[i] = StoredRow::Shared;
            std::vector<std::uint32_t>().swap(storedRows_[i]);
        }
    }
    touch({l, t, rt, b});
}

Rgb Surface::storedPixel(int x, int y) const {
    if (!hasStoredImage() || x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{};
    const std::size_t i = static_cast<std::size_t>(y);
    switch (storedState_[i]) {
        case StoredRow::Shared:
            return pixel(x, y);
        case StoredRow::Filled:
            return Rgb::fromPixel(storedFill_);
        case StoredRow::Own:
            break;
    }
    return Rgb::fromPixel(storedRows_[i][static_cast<std::size_t>(x)]);
}

void Surface::copyPixels(const Surface& from, const PixelRect& r) {
    if (from.width_ != width_ || from.height_ != height_) throw std::logic_error("surfaces differ in size");
    ensurePixels();
    const std::vector<std::uint32_t>& src = from.pixels();
    const int l = std::max(0, r.left), t = std::max(0, r.top);
    const int rt = std::min(width_, r.right), b = std::min(height_, r.bottom);
    for (int y = t; y < b && l < rt; ++y) {
        beforeRowChange(y, false);  // copied pixels are not stored
        const std::size_t base = static_cast<std::size_t>(y) * width_;
        std::copy(src.begin() + base + l, src.begin() + base + rt, pixels_.begin() + base + l);
    }
    touch({l, t, rt, b});
}

void Surface::savePng(const std::filesystem::path& file) const {
    writePng(file, width_, height_, pixels().data());
}

}  // namespace peilrad
