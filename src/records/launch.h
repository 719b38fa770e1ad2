#pragma once
// What the menu program hands over: the fixed-layout command line and the settings file.

#include <array>
#include <cstdint>
#include <string>

namespace peilrad {

struct LaunchContext {
    std::string taskFileName;          // positions 1-5
    std::int16_t levelNo = 0;          // positions 8-9
    std::int16_t itemCount = 0;        // positions 12-14
    std::int16_t sampleItemCount = 0;  // positions 15-16
    std::string settingsFolder;        // position 17 to the end, with its trailing separator
};

struct LaunchSettings {
    double areaWidth = 0;  // -1: the whole screen
    double areaHeight = 0;
    std::int16_t screenFlags = 0;    // bit 11: cancel mark
    std::int16_t probeFlags = 0;     // bit 0: sample-phase screen offers two choices
    std::int16_t exerciseFlags = 0;  // bit 4: offer a sample block; bit 7: item counter
    std::int16_t feedbackFlags = 0;  // bit 0: praise sound
    double randomSeed = 0;
    std::int16_t cancelShiftCode = 0;  // 8 Alt, 4 Ctrl
    std::int16_t cancelScanCode = 0;
    std::array<std::string, 16> pathLines{};
    std::string soundRoot;

    // Derived at start-up.
    std::string textFolder;
    std::string warnSoundFile;
    std::string praiseSoundFile;
    std::string cancelSoundFile;
    bool paletteDevice = false;
    bool ntPlatform = false;
    std::string currentFileName;  // the file being read or written, quoted by the error log
};

}  // namespace peilrad
