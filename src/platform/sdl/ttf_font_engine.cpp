#include "platform/sdl/ttf_font_engine.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/utf8.h"

namespace peilrad {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The suite's layouts name Windows fonts; these are their metric-compatible stand-ins.
std::string familyFor(const std::string& name) {
    std::string n = lower(name);
    if (n == "arial" || n == "ms sans serif") return "Liberation Sans";
    if (n == "terminal") return "Liberation Mono";
    return name;
}

class TtfFontEngine final : public FontEngine {
public:
    // The library counts its initialisations: every engine takes one and gives it back, so that
    // one engine going away leaves the others' fonts open.
    TtfFontEngine() {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("font library: ") + TTF_GetError());
    }
    ~TtfFontEngine() override {
        for (auto& [key, font] : fonts_)
            TTF_CloseFont(font);
        fonts_.clear();
        TTF_Quit();
    }
    TtfFontEngine(const TtfFontEngine&) = delete;
    TtfFontEngine& operator=(const TtfFontEngine&) = delete;

    TextExtent measure(const FontSpec& font, int dpi, std::string_view utf8) override {
        TTF_Font* f = open(font, dpi);
        TextExtent e;
        e.height = TTF_FontHeight(f);
        // The width is the sum of the glyphs' advances, as the suite's layouts were measured; an
        // overhang of the last glyph does not count.
        for (std::size_t at = 0; at < utf8.size();)
            e.width += glyphAt(f, utf8, at).advance;
        return e;
    }

    GlyphMask render(const FontSpec& font, int dpi, std::string_view utf8) override {
        return renderKept(open(font, dpi), std::string(utf8));
    }

    GlyphMask renderColumns(const FontSpec& font, int dpi, std::string_view utf8, int from, int to) override {
        TTF_Font* f = open(font, dpi);
        // The library ends a text at its first NUL; so does the part of it looked at here.
        utf8 = utf8.substr(0, utf8.find('\0'));
        // Pen positions here are sums of hinted advances, as measure counts them. The library lays
        // a line out with kerning and fractional advances, a pixel or so apart from these a pair,
        // so the part rendered starts two ems early and reaches twice as far as the columns
        // wanted. A part from the line's start is laid out exactly as the whole line; one from
        // inside it is placed by the advances before it and may stand a few pixels off.
        long long pen = 0, inkLeft = 0;
        for (std::size_t at = 0; at < utf8.size();) {
            const Glyph g = glyphAt(f, utf8, at);
            inkLeft = std::min(inkLeft, pen + g.minx);
            pen += g.advance;
        }
        if (pen <= wholeLineLimit) return renderKept(f, std::string(utf8));

        // The line's mask starts that far left of the first pen position, as the library does it.
        const long long shift = std::max(0LL, -inkLeft);
        const long long em = fontPixelSize(font.points, dpi);
        const long long wantFrom = from - shift - 2 * em, wantTo = to - shift + 2 * em;
        std::size_t startByte = 0, endByte = utf8.size();
        long long startPen = 0;
        pen = 0;
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t here = at;
            const Glyph g = glyphAt(f, utf8, at);
            if (pen <= wantFrom) {
                startByte = here;
                startPen = pen;
            } else if (pen - startPen >= 2 * (wantTo - startPen)) {
                endByte = here;
                break;
            }
            pen += g.advance;
        }
        const std::string_view part = utf8.substr(startByte, endByte - startByte);
        long long partInkLeft = 0;
        pen = 0;
        for (std::size_t at = 0; at < part.size();) {
            const Glyph g = glyphAt(f, part, at);
            partInkLeft = std::min(partInkLeft, pen + g.minx);
            pen += g.advance;
        }
        GlyphMask mask = renderKept(f, std::string(part));
        mask.left = static_cast<int>(shift + startPen + partInkLeft);
        return mask;
    }

private:
    // Lines up to this many pixels long are rendered whole, exactly as always; a longer one, which
    // no screen shows whole, only around the columns wanted.
    static constexpr long long wholeLineLimit = 16384;

    struct Glyph {
        int minx = 0;
        int advance = 0;
    };
    static Glyph glyphAt(TTF_Font* f, std::string_view utf8, std::size_t& at) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        Glyph g;
        if (TTF_GlyphMetrics32(f, nextCharacter(utf8, at), &minx, &maxx, &miny, &maxy, &advance) == 0)
            g = {minx, advance};
        return g;
    }

    // An item prints the same heading, names and captions each time, and rendering a line costs
    // more than drawing it. A text's mask in a font is always the same, so a kept one draws the
    // same pixels. The store is emptied whenever it would grow past its bound.
    GlyphMask renderKept(TTF_Font* f, std::string text) {
        auto key = std::make_pair(f, std::move(text));
        if (auto it = rendered_.find(key); it != rendered_.end()) return it->second;
        GlyphMask mask = renderText(f, key.second);
        const std::size_t bytes = mask.coverage.size() + key.second.size() + 128;
        if (renderedBytes_ + bytes > renderedLimit) {
            rendered_.clear();
            renderedBytes_ = 0;
        }
        if (bytes <= renderedLimit) {
            renderedBytes_ += bytes;
            rendered_.emplace(std::move(key), mask);
        }
        return mask;
    }

    static GlyphMask renderText(TTF_Font* f, const std::string& text) {
        GlyphMask mask;
        mask.height = TTF_FontHeight(f);
        if (text.empty()) return mask;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return mask;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return mask;
        mask.width = argb->w;
        mask.height = argb->h;
        mask.coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            std::uint8_t* out = mask.coverage.data() + static_cast<std::size_t>(y) * argb->w;
            for (int x = 0; x < argb->w; ++x)
                out[x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_FreeSurface(argb);
        return mask;
    }

    TTF_Font* open(const FontSpec& font, int dpi) {
        int px = fontPixelSize(font.points, dpi);
        auto key = std::make_tuple(lower(font.name), font.bold, px);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        auto fileKey = std::make_pair(lower(font.name), font.bold);
        auto fileIt = files_.find(fileKey);
        if (fileIt == files_.end()) fileIt = files_.emplace(fileKey, fontFileFor(font.name, font.bold)).first;
        const std::string& file = fileIt->second;
        // At the library's default of 72 dpi a size in points is a size in pixels.
        TTF_Font* f = TTF_OpenFont(file.c_str(), px);
        if (!f) throw std::runtime_error("cannot open font " + file + ": " + TTF_GetError());
        // No kerning, so that printed text is exactly as wide as measured.
        TTF_SetFontKerning(f, 0);
        fonts_.emplace(key, f);
        return f;
    }

    std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts_;
    std::map<std::pair<std::string, bool>, std::string> files_;  // fontconfig's answers hold for the run
    // Fonts stay open for the engine's life, so their addresses name them.
    std::map<std::pair<TTF_Font*, std::string>, GlyphMask> rendered_;
    std::size_t renderedBytes_ = 0;
    static constexpr std::size_t renderedLimit = std::size_t{1} << 20;
};

}  // namespace

std::string fontFileFor(const std::string& name, bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    std::string family = familyFor(name);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (file.empty()) throw std::runtime_error("no font file for " + name);
    return file;
}

std::unique_ptr<FontEngine> makeTtfFontEngine() {
    return std::make_unique<TtfFontEngine>();
}

}  // namespace peilrad
