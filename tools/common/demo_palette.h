#pragma once
// The demo suite's palette for the picture tools: found beside the build folder that holds the
// running tool, or below the working directory.

#include <filesystem>
#include <optional>
#include <system_error>

namespace peilrad::tools {

inline std::optional<std::filesystem::path> findDemoPalette() {
    namespace fs = std::filesystem;
    const fs::path relative = fs::path("demo") / "data" / "stdvga64";
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (fs::exists(dir / relative)) return dir / relative;
    if (fs::exists(relative)) return relative;
    return std::nullopt;
}

}  // namespace peilrad::tools
