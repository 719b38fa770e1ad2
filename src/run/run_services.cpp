/*
 * Each service uses its hook when one is set and falls back to the platform when it is empty:
 * bytes unchanged for display text, the platform's path resolution and file test, and the system
 * clock.
 */
#include "run/run_services.h"

#include <chrono>

#include "platform/paths.h"

namespace peilrad {

std::string RunServices::toDisplay(std::string_view oem) const {
    return oemToDisplay ? oemToDisplay(oem) : std::string(oem);
}

std::filesystem::path RunServices::pathOf(std::string_view suiteName) const {
    return localPath ? localPath(suiteName) : resolvePath(suiteName);
}

bool RunServices::exists(std::string_view suiteName) const {
    return fileExists ? fileExists(suiteName) : peilrad::fileExists(suiteName);
}

std::tm RunServices::now() const {
    if (localTime) return localTime();
    // Without a hook, the current system time is converted to local time with the re-entrant
    // localtime_r; out starts zeroed.
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

}  // namespace peilrad
