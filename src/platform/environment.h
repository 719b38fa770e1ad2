#pragma once
// The PEILRAD_* environment variables that choose and shape the backend.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace peilrad {

struct Environment {
    std::map<std::string, std::string, std::less<>> vars;

    // The PEILRAD_* variables of this process.
    static Environment fromProcess();
    std::optional<std::string> get(std::string_view name) const;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// "WxH" with positive whole numbers (an "X" is accepted too); nullopt for anything else.
std::optional<ScreenSize> parseScreenSize(std::string_view text);

// PEILRAD_SCREEN, or nullopt when unset. Throws std::runtime_error when it is malformed.
std::optional<ScreenSize> screenSizeFrom(const Environment& env);
// PEILRAD_DPI, default 96. Throws std::runtime_error when it is not a positive whole number.
int dpiFrom(const Environment& env);

}  // namespace peilrad
