/*
 * Maps Windows-style paths onto this filesystem by splitting on both separators and walking the
 * components. A component that exists as written is kept; otherwise its parent folder is searched
 * for a case-folded match. After the first component found in neither form, the rest are kept as
 * written. The wildcard check resolves only the folder part, then lists that folder and matches
 * names without regard to case.
 */
#include "platform/paths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/events.h"
#include "platform/utf8.h"

namespace peilrad {

namespace {

namespace fs = std::filesystem;

// Folds only ASCII A to Z and Latin-1 capitals 0xC0 to 0xDE except the multiplication sign 0xD7,
// each by adding 32; 0xDF and all other characters stay as they are.
char32_t foldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals
    return c;
}

std::u32string folded(std::string_view s) {
    // Names are compared as decoded code points, so a two-byte UTF-8 capital folds like a one-byte
    // one.
    std::u32string out = decodeUtf8(std::string(s));
    for (char32_t& c : out)
        c = foldCase(c);
    return out;
}

bool existsAsWritten(const fs::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling symlink still counts as existing as
    // written.
    return fs::exists(fs::symlink_status(p, ec));
}

// Empty components from doubled, leading or trailing separators are dropped: "\a//b\" gives "a"
// and "b".
std::vector<std::string> splitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

// The entry of `folder` whose name equals `name` without regard to case, first in name order.
std::optional<std::string> findFolded(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    // An empty folder means the current directory; a folder that cannot be opened gives no match.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return std::nullopt;
    const std::u32string want = folded(name);
    std::optional<std::string> best;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        // Of several names that fold alike, the smallest in byte order wins, so the result does
        // not depend on directory order.
        if (folded(entry) == want && (!best || entry < *best)) best = entry;
    }
    return best;
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(p, ec));
}

}  // namespace

fs::path resolvePath(std::string_view windowsPath) {
    // Only a leading separator makes the path absolute; "C:" stays a first relative component.
    const bool absolute = !windowsPath.empty() && (windowsPath.front() == '\\' || windowsPath.front() == '/');
    fs::path result = absolute ? fs::path("/") : fs::path();
    bool searching = true;
    for (const std::string& part : splitComponents(windowsPath)) {
        fs::path candidate = result / part;
        // "." and ".." are appended unchanged and never looked up.
        if (searching && part != "." && part != ".." && !existsAsWritten(candidate)) {
            if (auto match = findFolded(result, part)) {
                candidate = result / *match;
            } else {
                searching = false;  // nothing below a missing folder can exist
            }
        }
        result = std::move(candidate);
    }
    return result;
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;
    const std::u32string p = folded(pattern), n = folded(name);
    // Greedy match with one backtrack point for the last "*".
    std::size_t pi = 0, ni = 0, starP = std::u32string::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

bool fileExists(std::string_view windowsPath) {
    auto parts = splitComponents(windowsPath);
    if (parts.empty()) return false;
    const std::string last = parts.back();
    if (last.find_first_of("*?") == std::string::npos) return isRegularFile(resolvePath(windowsPath));

    // The folder part keeps its trailing separator: "data\*.txt" gives "data\" with the pattern
    // "*.txt"; with no separator the current directory is searched.
    std::string folderText(windowsPath.substr(0, windowsPath.find_last_of("\\/") == std::string_view::npos
                                                     ? 0
                                                     : windowsPath.find_last_of("\\/") + 1));
    fs::path folder = folderText.empty() ? fs::path(".") : resolvePath(folderText);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // An error while listing the folder counts as no match.
        if (ec) return false;
        if (wildcardMatch(last, it->path().filename().string()) && isRegularFile(it->path())) return true;
    }
    return false;
}

}  // namespace peilrad
