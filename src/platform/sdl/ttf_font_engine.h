#pragma once
// Glyphs through SDL2_ttf, font files through fontconfig. Needs no video subsystem, so the
// headless backend and the tests use it too.

#include <memory>
#include <string>

#include "platform/font_engine.h"

namespace peilrad {

// Throws std::runtime_error when the font library cannot start.
std::unique_ptr<FontEngine> makeTtfFontEngine();

// The font file that a font name resolves to ("Arial" and "MS Sans Serif" are Liberation Sans,
// "Terminal" is Liberation Mono). Throws std::runtime_error when fontconfig finds nothing.
std::string fontFileFor(const std::string& name, bool bold);

}  // namespace peilrad
