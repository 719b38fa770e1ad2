#include "platform/surface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cmath>
#include <filesystem>
#include <numbers>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/sdl/ttf_font_engine.h"
#include "support/pixel_compare.h"
#include "support/png_file.h"

namespace peilrad {
namespace {

using testing::Bounds;
using testing::boundsOf;
using testing::describe;
using testing::pixelsAre;
using testing::PixelSet;
using testing::pixelsOf;
using testing::samePixels;

constexpr Rgb white{255, 255, 255};
constexpr Rgb black{0, 0, 0};
constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};

Surface blank(int w = 64, int h = 64) {
    Surface s(w, h);
    s.clear(white);
    return s;
}

// ---- lines --------------------------------------------------------------------------------

struct Direction {
    int dx, dy;
};
class LineDirection : public ::testing::TestWithParam<Direction> {};

TEST_P(LineDirection, DrawsFirstPixelAndLeavesOutLast) {
    auto [dx, dy] = GetParam();
    Surface s = blank();
    s.line(30, 30, 30 + 10 * dx, 30 + 10 * dy, black);
    PixelSet expected;
    for (int k = 0; k < 10; ++k)
        expected.insert({30 + k * dx, 30 + k * dy});
    EXPECT_TRUE(pixelsAre(s, black, expected));
    EXPECT_EQ(s.currentX(), 30 + 10 * dx);
    EXPECT_EQ(s.currentY(), 30 + 10 * dy);
}

INSTANTIATE_TEST_SUITE_P(AllEight, LineDirection,
                         ::testing::Values(Direction{1, 0}, Direction{1, -1}, Direction{0, -1},
                                           Direction{-1, -1}, Direction{-1, 0}, Direction{-1, 1},
                                           Direction{0, 1}, Direction{1, 1}));

TEST(SurfaceLine, ShallowLineIsConnectedAndEndsOneShort) {
    Surface s = blank();
    s.line(2, 2, 42, 12, black);
    PixelSet p = pixelsOf(s, black);
    EXPECT_EQ(p.size(), 40u);  // one pixel per column, end column left out
    EXPECT_TRUE(p.count({2, 2}));
    EXPECT_FALSE(p.count({42, 12}));
    for (int x = 2; x < 42; ++x) {
        int n = 0;
        for (auto [px, py] : p)
            n += px == x;
        EXPECT_EQ(n, 1) << "column " << x;
    }
}

TEST(SurfaceLine, RoundsCoordinatesHalfToEven) {
    Surface s = blank();
    s.line(2.5, 3.5, 10.5, 3.5, black);  // from (2, 4) to (10, 4)
    PixelSet expected;
    for (int x = 2; x < 10; ++x)
        expected.insert({x, 4});
    EXPECT_TRUE(pixelsAre(s, black, expected));
}

TEST(SurfaceLine, HalfStepsGoAwayFromTheStartInEveryDirection) {
    // Drawn by hand: pixel i sits round(i * minor / major) off the major axis, halves away from
    // the start; the first pixel is drawn, the last left out.
    struct Case {
        double x1, y1, x2, y2;
        PixelSet pixels;
    };
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {10, 10, 6, 12, {{10, 10}, {9, 11}, {8, 11}, {7, 12}}},
        {10, 10, 16, 7, {{10, 10}, {11, 9}, {12, 9}, {13, 8}, {14, 8}, {15, 7}}},
        {20, 20, 17, 14, {{20, 20}, {19, 19}, {19, 18}, {18, 17}, {18, 16}, {17, 15}}},
        {1.5, 2.5, 5.5, 4.5, {{2, 2}, {3, 3}, {4, 3}, {5, 4}}},  // ends at (2, 2) and (6, 4)
    };
    for (const Case& c : cases) {
        Surface s = blank(24, 24);
        s.line(c.x1, c.y1, c.x2, c.y2, black);
        EXPECT_TRUE(pixelsAre(s, black, c.pixels)) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(SurfaceLine, ZeroLengthDrawsNothingAndLineToChains) {
    Surface s = blank();
    s.line(5, 5, 5, 5, black);
    EXPECT_TRUE(pixelsOf(s, black).empty());
    s.moveTo(10, 10);
    s.lineTo(13, 10, black);
    s.lineTo(13, 12, black);
    EXPECT_TRUE(pixelsAre(s, black, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {13, 11}}));
}

TEST(SurfaceLine, ClippedLineKeepsThePixelsOfTheWholeLine) {
    // The same lines drawn whole on a large surface and clipped on a small window over it.
    Surface whole = blank(1300, 800);
    whole.line(0, 0, 1201, 703, black);
    whole.line(1250, 20, 3, 790, red);
    Surface window = blank(64, 64);
    window.line(-600, -350, 601, 353, black);
    window.line(650, -330, -597, 440, red);
    for (Rgb c : {black, red}) {
        PixelSet inWindow;
        for (auto [x, y] : pixelsOf(whole, c))
            if (x >= 600 && x < 664 && y >= 350 && y < 414) inWindow.insert({x - 600, y - 350});
        EXPECT_FALSE(inWindow.empty());
        EXPECT_TRUE(pixelsAre(window, c, inWindow)) << describe(c);
    }
}

TEST(SurfaceLine, AHugeLineCostsNoMoreThanOneAcrossTheSurface) {
    Surface s = blank();
    s.line(-1e9, 10, 1e9, 10, black);
    s.line(20, 1e9, 20, -1e9, red);
    PixelSet row;
    for (int x = 0; x < 64; ++x)
        if (x != 20) row.insert({x, 10});
    EXPECT_TRUE(pixelsAre(s, black, row));
    EXPECT_EQ(pixelsOf(s, red).size(), 64u);
}

// ---- boxes, pixels, clip ------------------------------------------------------------------

TEST(SurfaceBox, IncludesBothCornersAndSetsPosition) {
    Surface s = blank();
    s.box(10, 10, 13, 12, black);
    EXPECT_TRUE(pixelsAre(s, black,
                          {{10, 10},
                           {11, 10},
                           {12, 10},
                           {13, 10},
                           {10, 11},
                           {13, 11},
                           {10, 12},
                           {11, 12},
                           {12, 12},
                           {13, 12}}));
    Surface f = blank();
    f.fillBox(13, 12, 10, 10, red);  // corners in any order
    EXPECT_EQ(pixelsOf(f, red).size(), 12u);
    EXPECT_EQ(f.currentX(), 10);
    EXPECT_EQ(f.currentY(), 10);
}

TEST(SurfaceClip, NothingIsDrawnOutsideTheClip) {
    Surface s = blank();
    s.setClip({20, 20, 30, 30});
    s.line(0, 25, 64, 25, black);
    s.fillBox(0, 0, 63, 63, red);
    s.setPixel(5, 5, blue);
    Bounds b = boundsOf(pixelsOf(s, red));
    s.setFillMode(FillMode::Solid);
    s.setFillColour(red);
    s.circle(25, 25, 20, black);
    PixelSet notWhite = pixelsOf(s, red);
    for (auto p : pixelsOf(s, black))
        notWhite.insert(p);
    for (auto [x, y] : notWhite)
        ASSERT_TRUE(x >= 20 && x < 30 && y >= 20 && y < 30) << x << "," << y;
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.bottom, 29);
    EXPECT_EQ(s.pixel(5, 5), white);
    s.resetClip();
    s.setPixel(5, 5, blue);
    EXPECT_EQ(s.pixel(5, 5), blue);
}

// ---- circles, ellipses, arcs --------------------------------------------------------------

struct EllipseCase {
    double radius, aspect;
    int width, height;
};
class EllipseSize : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseSize, SpansTwiceItsRadii) {
    auto c = GetParam();
    Surface s = blank();
    s.circle(32, 32, c.radius, black, c.aspect);
    Bounds b = boundsOf(pixelsOf(s, black));
    EXPECT_EQ(b.right - b.left + 1, c.width);
    EXPECT_EQ(b.bottom - b.top + 1, c.height);
    // Symmetric about its centre.
    for (auto [x, y] : pixelsOf(s, black)) {
        EXPECT_EQ(s.pixel(b.left + b.right - x, y), black) << x << "," << y;
        EXPECT_EQ(s.pixel(x, b.top + b.bottom - y), black) << x << "," << y;
    }
    EXPECT_EQ(s.currentX(), 32);
    EXPECT_EQ(s.currentY(), 32);
}

INSTANTIATE_TEST_SUITE_P(RadiusAndAspect, EllipseSize,
                         ::testing::Values(EllipseCase{8, 0.5, 16, 8}, EllipseCase{8, 2.0, 8, 16},
                                           EllipseCase{8, 1.0, 16, 16}, EllipseCase{20, 1.0, 40, 40},
                                           EllipseCase{12, 0.25, 24, 6}));

TEST(SurfaceCircle, OutlineIsClosed) {
    // A flood fill from the centre of an outline circle must not leak out of it.
    Surface s = blank();
    s.circle(32, 32, 20, black);
    s.setFillColour(red);
    s.floodFill(32, 32, black);
    EXPECT_EQ(s.pixel(0, 0), white);
    EXPECT_EQ(s.pixel(32, 32), red);
    EXPECT_EQ(s.pixel(32, 11), white);  // outside, just above the top
}

TEST(SurfaceCircle, SolidModeFillsWithFillColourUnderTheOutline) {
    Surface s = blank();
    s.setFillMode(FillMode::Solid);
    s.setFillColour(red);
    s.circle(32, 32, 10, black);
    EXPECT_EQ(s.pixel(32, 32), red);
    EXPECT_EQ(s.pixel(22, 32), black);  // leftmost column of the outline
    EXPECT_EQ(s.pixel(21, 32), white);
    // Every filled pixel lies inside the outline's bounds.
    Bounds fill = boundsOf(pixelsOf(s, red)), outline = boundsOf(pixelsOf(s, black));
    EXPECT_GT(fill.left, outline.left);
    EXPECT_LT(fill.right, outline.right);
    s.setFillMode(FillMode::Transparent);
    Surface t = blank();
    t.circle(32, 32, 10, black);
    EXPECT_EQ(t.pixel(32, 32), white);
}

struct ArcCase {
    double start, end;
    int signX, signY;  // quadrant: +1 right/below, -1 left/above (screen y)
};
class ArcQuadrant : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcQuadrant, QuarterArcLiesInItsQuadrant) {
    auto c = GetParam();
    Surface s = blank();
    s.arc(32, 32, 16, black, c.start, c.end);
    PixelSet p = pixelsOf(s, black);
    ASSERT_GT(p.size(), 15u);
    for (auto [x, y] : p) {
        EXPECT_GT((x - 31.5) * c.signX, 0) << x << "," << y;
        EXPECT_GT((y - 31.5) * c.signY, 0) << x << "," << y;
    }
}

constexpr double pi = std::numbers::pi;
INSTANTIATE_TEST_SUITE_P(Quadrants, ArcQuadrant,
                         ::testing::Values(ArcCase{0, pi / 2, +1, -1}, ArcCase{pi / 2, pi, -1, -1},
                                           ArcCase{pi, 3 * pi / 2, -1, +1},
                                           ArcCase{3 * pi / 2, 2 * pi, +1, +1}));

TEST(SurfaceArc, RunsCounterClockwiseThroughZero) {
    Surface s = blank();
    s.arc(32, 32, 16, black, 3 * pi / 2, pi / 2);  // the right half
    for (auto [x, y] : pixelsOf(s, black))
        EXPECT_GT(x, 31) << x << "," << y;
    Surface whole = blank();
    whole.arc(32, 32, 16, black, 0, 2 * pi);
    Surface circle = blank();
    circle.circle(32, 32, 16, black);
    EXPECT_TRUE(samePixels(whole, circle));
}

TEST(SurfaceArc, IsNeverFilled) {
    Surface s = blank();
    s.setFillMode(FillMode::Solid);
    s.setFillColour(red);
    s.arc(32, 32, 16, black, 0, 2 * pi);
    EXPECT_TRUE(pixelsOf(s, red).empty());
}

// ---- flood fill ---------------------------------------------------------------------------

TEST(SurfaceFloodFill, FillsInsideTheBorderAndNothingElse) {
    Surface s = blank();
    s.box(10, 10, 40, 30, black);
    s.line(20, 10, 20, 30, black);  // a wall: the left room only
    s.setFillColour(red);
    s.floodFill(15, 20, black);
    PixelSet expected;
    for (int y = 11; y < 30; ++y)
        for (int x = 11; x < 20; ++x)
            expected.insert({x, y});
    EXPECT_TRUE(pixelsAre(s, red, expected));
}

TEST(SurfaceFloodFill, SeedOnTheBorderOrOutsideFillsNothing) {
    Surface s = blank();
    s.box(10, 10, 40, 30, black);
    Surface before = s;
    s.setFillColour(red);
    s.floodFill(10, 20, black);
    s.floodFill(-1, 20, black);
    s.floodFill(70, 70, black);
    EXPECT_TRUE(samePixels(s, before));
}

TEST(SurfaceFloodFill, FillColourMayEqualBorderOrInterior) {
    // Filling with the border colour, as the figures do, paints the whole region.
    Surface s = blank();
    s.box(10, 10, 20, 20, black);
    s.setFillColour(black);
    s.floodFill(15, 15, black);
    EXPECT_EQ(pixelsOf(s, black).size(), 121u);
    // Pixels already in the fill colour do not stop the region from being reached.
    Surface t = blank();
    t.box(10, 10, 30, 20, black);
    t.line(20, 11, 20, 20, red);  // a red wall across the room
    t.setFillColour(red);
    t.floodFill(15, 15, black);
    EXPECT_EQ(t.pixel(25, 15), red);
}

TEST(SurfaceFloodFill, ReachesAroundConcaveShapes) {
    // A U-shaped room: the fill must turn back upwards into both arms.
    Surface s = blank();
    s.moveTo(10, 10);
    for (auto [x, y] :
         {std::pair{20, 10}, {20, 40}, {40, 40}, {40, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}})
        s.lineTo(x, y, black);
    s.setFillColour(red);
    s.floodFill(45, 20, black);
    EXPECT_EQ(s.pixel(15, 15), red);    // the other arm
    EXPECT_EQ(s.pixel(30, 20), white);  // the notch between the arms is outside
    EXPECT_EQ(s.pixel(5, 5), white);
}

TEST(SurfaceFloodFill, StopsAtTheClip) {
    Surface s = blank();
    s.setClip({0, 0, 32, 64});
    s.setFillColour(red);
    s.floodFill(10, 10, black);
    EXPECT_EQ(s.pixel(31, 63), red);
    EXPECT_EQ(s.pixel(32, 0), white);
}

// ---- text ---------------------------------------------------------------------------------

class SurfaceText : public ::testing::Test {
protected:
    std::unique_ptr<FontEngine> fonts = makeTtfFontEngine();
};

TEST_F(SurfaceText, WidthGrowsWithFontSize) {
    Surface s(400, 100, fonts.get());
    double previousWidth = 0, previousHeight = 0;
    for (double points : {8.25, 9.75, 12.0, 14.25, 20.25, 28.5}) {
        s.setFont({"Arial", points, false, 0});
        double w = s.textWidth("Nordwest"), h = s.textHeight();
        EXPECT_GT(w, previousWidth) << points;
        EXPECT_GT(h, previousHeight) << points;
        previousWidth = w, previousHeight = h;
    }
}

TEST_F(SurfaceText, KnownStringHasTheWidthFreeTypeGives) {
    // The sum of the hinted advances of the glyphs, as FreeType itself gives them.
    for (bool bold : {false, true}) {
        FontSpec font{"Arial", 12, bold, 0};
        int px = fontPixelSize(font.points, 96);  // 16
        FT_Library lib;
        ASSERT_EQ(FT_Init_FreeType(&lib), 0);
        FT_Face face;
        ASSERT_EQ(FT_New_Face(lib, fontFileFor("Arial", bold).c_str(), 0, &face), 0);
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)), 0);
        long width = 0;
        for (char ch : std::string("Nordost")) {
            ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_DEFAULT), 0);
            width += face->glyph->advance.x;
        }
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
        Surface s(200, 50, fonts.get());
        s.setFont(font);
        EXPECT_EQ(s.textWidth("Nordost"), static_cast<double>(width >> 6)) << (bold ? "bold" : "regular");
    }
}

TEST_F(SurfaceText, AnEngineOutlivesAnotherOne) {
    Surface s(200, 50, fonts.get());
    s.setFont({"Arial", 12, false, 0});
    const double before = s.textWidth("Nordost");
    {
        std::unique_ptr<FontEngine> other = makeTtfFontEngine();
        Surface t(200, 50, other.get());
        t.setFont({"Arial", 12, false, 0});
        EXPECT_EQ(t.textWidth("Nordost"), before);
    }
    EXPECT_EQ(s.textWidth("Nordost"), before);
    s.print("Nordost");
}

TEST_F(SurfaceText, PrintsInForeColourAndMovesToTheNextLine) {
    Surface s(300, 100, fonts.get());
    s.clear(white);
    s.setFont({"Arial", 14.25, false, 0});
    s.setForeColour(blue);
    s.moveTo(20, 10);
    s.print("Süd");
    double h = s.textHeight();
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 10 + h);
    PixelSet ink = pixelsOf(s, blue);
    ASSERT_FALSE(ink.empty());
    Bounds b = boundsOf(ink);
    EXPECT_GE(b.left, 20);
    EXPECT_LT(b.right, 20 + s.textWidth("Süd"));
    EXPECT_GE(b.top, 10);
    EXPECT_LT(b.bottom, 10 + h);
    // Transparent background: only ink pixels changed colour, everything else stays white.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != white) {
                ASSERT_TRUE(x >= 20 && y >= 10 && y < 10 + h) << x << "," << y;
            }
}

// The engine as it was before lines were cut: every line rendered whole, then clipped.
class WholeLines final : public FontEngine {
public:
    explicit WholeLines(FontEngine& inner) : inner_(inner) {}
    TextExtent measure(const FontSpec& f, int dpi, std::string_view t) override {
        return inner_.measure(f, dpi, t);
    }
    GlyphMask render(const FontSpec& f, int dpi, std::string_view t) override {
        return inner_.render(f, dpi, t);
    }

private:
    FontEngine& inner_;
};

// A line far wider than any screen, seen through the clip where it starts, near its start, and
// from beyond the right edge: exactly the pixels of the whole line, only cheaper.
TEST_F(SurfaceText, ALongLineShowsWhatTheWholeLineWouldShow) {
    WholeLines whole(*fonts);
    std::string line;
    while (line.size() < 4000)
        line +=
            "Die Nadel zeigt nach Norden: \xC3\x9C"
            "bung jjj f\xC3\xBCr AVAV To Ty. ";
    struct Case {
        double x;
        PixelRect clip;
    };
    const Case cases[] = {
        {20, {0, 0, 1024, 60}}, {-7, {0, 0, 1024, 60}}, {900, {0, 0, 1024, 60}}, {20, {300, 10, 420, 40}}};
    for (bool bold : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + (bold ? " bold" : ""));
            Surface actual(1024, 60, fonts.get()), expected(1024, 60, &whole);
            for (Surface* s : {&actual, &expected}) {
                s->clear(white);
                s->setFont({"Arial", 12, bold, 0});
                s->setForeColour(blue);
                s->setClip(c.clip);
                s->moveTo(c.x, 20);
                s->print(line);
            }
            ASSERT_GT(expected.textWidth(line), 16384 + 1024) << "the line must be one that is cut";
            EXPECT_TRUE(samePixels(actual, expected));
        }
    }
}

// Seen in its middle (a centred caption of a megabyte), the part of a long line that is rendered
// fills the clip from edge to edge. Its glyphs are placed by their advances: the line's own
// layout of the unseen text before them (kerning, fractional advances) is not computed, so they
// may stand a few pixels from where the whole line would put them.
TEST_F(SurfaceText, ALongLineSeenInItsMiddleFillsTheClip) {
    std::string line;
    while (line.size() < 400000)
        line += "Wort Nord ";
    Surface s(1024, 60, fonts.get());
    s.clear(white);
    s.setFont({"Arial", 12, false, 0});
    s.setForeColour(blue);
    s.moveTo(-1000000, 20);
    s.print(line);
    const Bounds b = boundsOf(pixelsOf(s, blue));
    EXPECT_LT(b.left, 20);
    EXPECT_GT(b.right, 1024 - 20);
    EXPECT_GE(b.top, 20);
}

// Records the widest glyph mask asked of the engine and how often one was asked.
class MaskRecorder final : public FontEngine {
public:
    explicit MaskRecorder(FontEngine& inner) : inner_(inner) {}
    TextExtent measure(const FontSpec& f, int dpi, std::string_view t) override {
        return inner_.measure(f, dpi, t);
    }
    GlyphMask render(const FontSpec& f, int dpi, std::string_view t) override {
        return note(inner_.render(f, dpi, t));
    }
    GlyphMask renderColumns(const FontSpec& f, int dpi, std::string_view t, int from, int to) override {
        return note(inner_.renderColumns(f, dpi, t, from, to));
    }
    int widest = 0;
    int masks = 0;

private:
    GlyphMask note(GlyphMask m) {
        widest = std::max(widest, m.width);
        ++masks;
        return m;
    }
    FontEngine& inner_;
};

TEST_F(SurfaceText, ALongLineCostsWhatItsVisiblePartCosts) {
    MaskRecorder recorder(*fonts);
    Surface s(1024, 200, &recorder);
    s.setFont({"Arial", 12, false, 0});
    const std::string line(20000, 'W');  // about 300 000 pixels
    for (double x : {0.0, -150000.0, 1000.0}) {
        s.moveTo(x, 10);
        s.print(line);
    }
    EXPECT_EQ(recorder.masks, 3);
    EXPECT_LE(recorder.widest, 4 * 1024);
    // A line that starts below the clip is not rendered at all; the position still moves on.
    s.setClip({0, 0, 1024, 100});
    s.moveTo(0, 100);
    s.print(line);
    EXPECT_EQ(recorder.masks, 3);
    EXPECT_EQ(s.currentY(), 100 + s.textHeight());
}

TEST_F(SurfaceText, FontNamesResolveToTheirStandIns) {
    EXPECT_NE(fontFileFor("Arial", false).find("LiberationSans-Regular"), std::string::npos);
    EXPECT_NE(fontFileFor("MS Sans Serif", true).find("LiberationSans-Bold"), std::string::npos);
    EXPECT_NE(fontFileFor("Terminal", false).find("LiberationMono"), std::string::npos);
}

// ---- stored image -------------------------------------------------------------------------

// A little of every primitive, across the middle band of a 200 x 100 surface.
void drawScene(Surface& s) {
    s.line(5, 5, 190, 95, black);
    s.box(10, 30, 60, 70, black);
    s.setFillColour(red);
    s.floodFill(30, 50, black);
    s.setFillMode(FillMode::Solid);
    s.setFillColour(blue);
    s.circle(100, 50, 20, black);
    s.setFillMode(FillMode::Transparent);
    s.arc(160, 50, 15, red, 0, 3);
    s.setPixel(195, 2, red);
    s.setFont({"Arial", 14.25, false, 0});
    s.setForeColour(black);
    s.moveTo(120, 38);
    s.print("Nordwest");
}

TEST_F(SurfaceText, WhileStoringEveryPrimitiveAlsoDrawsIntoTheStoredImage) {
    Surface expected(200, 100, fonts.get());
    expected.clear(white);
    drawScene(expected);

    Surface s(200, 100, fonts.get());
    s.clear(white);
    s.createStoredImage(white);
    // Drawn with storing off, under the scene: the visible text edges blend over blue, the
    // stored ones over white.
    s.fillBox(0, 40, 199, 59, Rgb{0, 160, 0});
    s.setStoring(true);
    drawScene(s);
    s.setStoring(false);
    s.fillBox(150, 0, 199, 99, red);  // not stored

    s.restoreStored({0, 0, 200, 100});
    EXPECT_TRUE(samePixels(s, expected));
}

TEST(SurfaceStoredImage, ClearWhileStoringClearsBothAndRestoreKeepsToItsRectangle) {
    Surface s = blank(8, 8);
    s.createStoredImage(red);
    s.setStoring(true);
    s.clear(blue);
    s.setStoring(false);
    s.clear(white);
    s.restoreStored({2, 2, 4, 5});  // x 2..3, y 2..4
    PixelSet restored;
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 3; ++x)
            restored.insert({x, y});
    EXPECT_TRUE(pixelsAre(s, blue, restored));
    EXPECT_EQ(s.storedPixel(7, 7), blue);
    EXPECT_THROW(blank().setStoring(true), std::logic_error);  // no stored image to store into
}

// After a clear while storing, the stored image and the visible picture are one until they
// part: whatever reaches only the visible pixels (a drawing with storing off, a copy from
// another surface, giving the pixels back) must leave the stored image as it was.
TEST(SurfaceStoredImage, WhatReachesOnlyTheVisiblePixelsLeavesTheStoredImageAlone) {
    Surface s = blank(8, 8);
    s.createStoredImage(red);
    s.setStoring(true);
    s.clear(blue);
    s.fillBox(0, 0, 7, 1, white);  // rows 0..1 white in both
    s.setStoring(false);
    s.fillBox(0, 0, 3, 0, red);  // not stored
    s.setPixel(6, 3, red);       // not stored
    Surface other = blank(8, 8);
    other.clear(red);
    s.setStoring(true);
    s.copyPixels(other, {0, 5, 8, 6});  // copies are not stored either
    s.setStoring(false);
    EXPECT_EQ(s.pixel(1, 0), red);
    EXPECT_EQ(s.storedPixel(1, 0), white);
    EXPECT_EQ(s.storedPixel(5, 0), white);
    EXPECT_EQ(s.storedPixel(6, 3), blue);
    EXPECT_EQ(s.pixel(2, 5), red);
    EXPECT_EQ(s.storedPixel(2, 5), blue);
    s.releasePixels();
    EXPECT_EQ(s.pixel(1, 1), black);
    EXPECT_EQ(s.storedPixel(1, 1), white);
    EXPECT_EQ(s.storedPixel(4, 4), blue);
    s.restoreStored({0, 0, 8, 8});
    PixelSet whiteRows;
    for (int y = 0; y <= 1; ++y)
        for (int x = 0; x < 8; ++x)
            whiteRows.insert({x, y});
    EXPECT_TRUE(pixelsAre(s, white, whiteRows));
    EXPECT_EQ(testing::pixelsOf(s, blue).size(), 48u);
    // Restored whole, the rows are one picture again: a stored drawing still lands in both.
    s.setStoring(true);
    s.setPixel(3, 3, red);
    s.setStoring(false);
    s.setPixel(3, 3, white);
    s.setPixel(0, 3, white);
    s.restoreStored({0, 3, 2, 4});  // the left of the row only
    EXPECT_EQ(s.pixel(0, 3), blue);
    EXPECT_EQ(s.pixel(3, 3), white);
    EXPECT_EQ(s.storedPixel(3, 3), red);
    s.restoreStored({3, 3, 4, 4});
    EXPECT_EQ(s.pixel(3, 3), red);
}

// ---- output -------------------------------------------------------------------------------

TEST(SurfacePng, SavedPictureReadsBackPixelForPixel) {
    Surface s = blank(40, 30);
    s.line(0, 0, 39, 29, red);
    s.setPixel(39, 29, blue);
    auto file = std::filesystem::temp_directory_path() /
                ("peilrad_surface_roundtrip_" + std::to_string(::getpid()) + ".png");
    s.savePng(file);
    Surface back = testing::readPng(file);
    ASSERT_EQ(back.width(), 40);
    ASSERT_EQ(back.height(), 30);
    EXPECT_TRUE(samePixels(back, s));
    EXPECT_EQ(back.pixel(20, 15), red);  // the diagonal, a pixel the line sets itself
    EXPECT_EQ(back.pixel(39, 29), blue);
    EXPECT_EQ(back.pixel(39, 0), white);
    std::filesystem::remove(file);
}

TEST(SurfacePng, UnwritableFileIsAnError) {
    Surface s = blank(4, 4);
    EXPECT_THROW(s.savePng("/nonexistent-folder/x.png"), std::runtime_error);
}

}  // namespace
}  // namespace peilrad
