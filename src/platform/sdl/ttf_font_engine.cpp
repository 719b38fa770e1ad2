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
        for (char32_t cp : decodeUtf8(utf8)) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) e.width += advance;
        }
        return e;
    }

    GlyphMask render(const FontSpec& font, int dpi, std::string_view utf8) override {
        TTF_Font* f = open(font, dpi);
        GlyphMask mask;
        mask.height = TTF_FontHeight(f);
        if (utf8.empty()) return mask;
        std::string text(utf8);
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

private:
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
