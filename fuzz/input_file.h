#pragma once
// The fuzz input as a file, for readers that take a file name: one file in a folder of this
// process's own under the temp folder, rewritten for every input. The folder goes when the
// process ends normally; after a crash it stays behind in the temp folder.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace peilrad::fuzz {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "peilrad-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("peilrad-fuzz: mkdtemp");
            std::abort();
        }
        root_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// libFuzzer calls the target with no state of ours, so the folder lives as long as the process.
inline const std::filesystem::path& scratchFolder() {
    static const ScratchFolder folder;
    return folder.root();
}

// Writes the bytes to `name` in the scratch folder and returns the file's full name. A failed
// write aborts: a reader given a short file would be fuzzed on the wrong input.
inline std::string writeInputFile(const std::uint8_t* data, std::size_t size,
                                  const std::string& name = "input") {
    const std::string file = (scratchFolder() / name).string();
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror("peilrad-fuzz: writing the input file");
        std::abort();
    }
    return file;
}

}  // namespace peilrad::fuzz
