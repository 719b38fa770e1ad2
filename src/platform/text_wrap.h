#pragma once
// Text broken into lines that fit a width, measured in a surface's current font.

#include <string>
#include <vector>

#include "platform/surface.h"

namespace peilrad {

// Breaks at line breaks (a CR before one is dropped) and between words where a line would grow
// wider than `width` pixels. A single word wider than that stays whole. Stops after `maxLines`
// lines, for a caller that can show no more.
std::vector<std::string> wrapText(const std::string& text, const Surface& s, int width,
                                  std::size_t maxLines = static_cast<std::size_t>(-1));

}  // namespace peilrad
