#pragma once
// What the run frame needs from outside the records: the program's name for the error log, the
// message box, sound, the clock of the date and time texts, the conversion of the suite's OEM
// texts and the translation of the suite's Windows-style file names. main wires them to the
// platform; a test wires them to its own recorders.

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace peilrad {

struct RunServices {
    std::string programName = "peilrad";  // the executable's name without extension
    // PEILRAD_TRIALS: the trial log that gets one row per answer. Empty: none.
    std::filesystem::path trialLog;

    // Modal; returns when confirmed. Empty: nothing is shown.
    std::function<void(std::string_view text, std::string_view title)> messageBox;
    // Asynchronous; a missing file plays nothing. Empty: silent.
    std::function<void(const std::filesystem::path& wavFile)> playSound;
    // The local date and time of the log line. Empty: the system's clock.
    std::function<std::tm()> localTime;
    // OEM code-page text to the UTF-8 the display shows. Empty: bytes unchanged.
    std::function<std::string(std::string_view oem)> oemToDisplay;
    // The OEM code page of the suite's texts; the error log is written in the Windows page that
    // belongs to it. Fixed by PEILRAD_OEM_CODEPAGE; otherwise the start-up sets it from the
    // language's character set before the first text is read.
    std::string oemCodePage = "850";
    bool oemCodePageFixed = false;
    // A suite file name ("\" separators, any case) as a path of this system. Empty:
    // resolvePath of the platform.
    std::function<std::filesystem::path(std::string_view suiteName)> localPath;
    // True when some file fits the name, which may hold the wildcards * and ?. Empty:
    // fileExists of the platform.
    std::function<bool(std::string_view suiteName)> fileExists;

    std::string toDisplay(std::string_view oem) const;
    std::filesystem::path pathOf(std::string_view suiteName) const;
    bool exists(std::string_view suiteName) const;
    std::tm now() const;
};

}  // namespace peilrad
