/*
 * Collects the process's PEILRAD_ variables into a map and turns two of them into settings: a
 * screen size from "WxH" and a DPI. Both go through positiveInt. An unset variable gives nullopt
 * or the default 96; a set but malformed one throws.
 */
#include "platform/environment.h"

#include <charconv>
#include <stdexcept>

extern char** environ;

namespace peilrad {

Environment Environment::fromProcess() {
    Environment env;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        if (!entry.starts_with("PEILRAD_")) continue;
        auto eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        // emplace keeps the first value when a name appears twice.
        env.vars.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    return env;
}

std::optional<std::string> Environment::get(std::string_view name) const {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
}

namespace {

std::optional<int> positiveInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Rejects overflow, leftover text such as "12px", zero and negatives; from_chars already
    // refuses a leading "+" or space.
    if (ec != std::errc() || end != s.data() + s.size() || v <= 0) return std::nullopt;
    return v;
}

}  // namespace

std::optional<ScreenSize> parseScreenSize(std::string_view text) {
    // Splits at the first x or X, so "10x20x3" fails because "20x3" leaves text over.
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = positiveInt(text.substr(0, x));
    auto h = positiveInt(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return ScreenSize{*w, *h};
}

std::optional<ScreenSize> screenSizeFrom(const Environment& env) {
    auto v = env.get("PEILRAD_SCREEN");
    if (!v) return std::nullopt;
    auto size = parseScreenSize(*v);
    if (!size) throw std::runtime_error("PEILRAD_SCREEN must be WxH, e.g. 1024x768, not \"" + *v + "\"");
    return size;
}

int dpiFrom(const Environment& env) {
    auto v = env.get("PEILRAD_DPI");
    if (!v) return 96;
    auto dpi = positiveInt(*v);
    if (!dpi) throw std::runtime_error("PEILRAD_DPI must be a positive whole number, not \"" + *v + "\"");
    return *dpi;
}

}  // namespace peilrad
