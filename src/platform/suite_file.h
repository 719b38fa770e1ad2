#pragma once
// Opening a file of the suite: its settings, texts, palette and character set. Whoever can write
// to the suite's folders can put anything under those names, so a file is read only when it is
// what it claims to be: a regular file (a link to one is fine, suites link shared files) of a
// size no real suite file comes near. The open does not block, so a FIFO or a device under the
// name is turned away instead of waiting for a writer or reading without end.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace peilrad {

// The file is missing or cannot be read (a folder, a FIFO or device, no permission, too large).
class FileOpenError : public std::runtime_error {
public:
    FileOpenError(const std::string& reason, const std::string& fileName);
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
};

// The suite's files are a few hundred bytes to a few kilobytes (one screen of instructions is
// about 3 KB); 4 MiB is a thousand times that and still reads in milliseconds.
inline constexpr std::size_t suiteFileLimit = std::size_t{4} << 20;

// The whole content of a regular file of at most suiteFileLimit bytes. Throws FileOpenError
// "Datei nicht gefunden" when nothing is there under the name, "Pfad-/Dateizugriffsfehler" when
// something is there that cannot be read as such a file.
std::string readSuiteFile(const std::string& fileName);

}  // namespace peilrad
