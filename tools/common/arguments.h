#pragma once
// Option values of the picture tools: numbers that must be whole and finite, pairs such as
// "320,240" or "1024x768", and the demo palette as the default.

#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "demo_palette.h"

namespace peilrad::tools {

// A wrong command line; the tools print it with their usage and exit 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline double parseReal(std::string_view option, std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v))
        throw UsageError(std::string(option) + " needs a number, got \"" + std::string(text) + "\"");
    return v;
}

inline int parseInt(std::string_view option, std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size())
        throw UsageError(std::string(option) + " needs a whole number, got \"" + std::string(text) + "\"");
    return v;
}

// "A<sep>B" as two whole numbers.
inline std::pair<int, int> parsePair(std::string_view option, std::string_view text, char sep) {
    std::size_t at = text.find(sep);
    if (at == std::string_view::npos)
        throw UsageError(std::string(option) + " needs two whole numbers separated by '" + sep + "', got \"" +
                         std::string(text) + "\"");
    return {parseInt(option, text.substr(0, at)), parseInt(option, text.substr(at + 1))};
}

inline std::filesystem::path defaultPalette() {
    if (auto found = findDemoPalette()) return *found;
    throw UsageError("cannot find demo/data/stdvga64; name a palette with --palette");
}

}  // namespace peilrad::tools
