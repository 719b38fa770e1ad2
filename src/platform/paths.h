#pragma once
// The suite writes Windows paths. Here a "\" is a separator like "/", and a name that does not
// exist as written is looked up in its folder without regard to case (ASCII and Latin-1
// letters) before it counts as missing. Drive letters mean nothing here and are kept as names.

#include <filesystem>
#include <string_view>

namespace peilrad {

// The path on this system: each component as it exists, or as written from the first component
// that exists in no case at all. Several names differing only in case: the first in name order.
std::filesystem::path resolvePath(std::string_view windowsPath);

// True when a regular file matches. The last component may hold the wildcards * (any run of
// characters) and ? (any one character), matched without regard to case; "*.*" matches every
// name. Folders do not count as matches.
bool fileExists(std::string_view windowsPath);

// The wildcard match of fileExists for a single name.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace peilrad
