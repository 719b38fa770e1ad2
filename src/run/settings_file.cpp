#include "run/settings_file.h"

namespace peilrad {

void readSettingsFile(TextFileReader& file, LaunchSettings& s) {
    // Record 1. Fields the module does not use are still read as what they are, so a value out
    // of range is a fault wherever it stands.
    s.areaWidth = file.readNumber();
    s.areaHeight = file.readNumber();
    s.screenFlags = file.readInt16();
    (void)file.readInt16();
    s.probeFlags = file.readInt16();
    s.exerciseFlags = file.readInt16();
    for (int i = 0; i < 3; ++i)
        (void)file.readInt16();
    s.feedbackFlags = file.readInt16();
    s.randomSeed = file.readNumber();
    s.randomSeed = file.readNumber();  // field 12 overrides field 11
    (void)file.readField();

    // Record 2.
    for (int i = 0; i < 6; ++i)
        (void)file.readInt16();

    // Record 3; its last field ends the line, so the path lines start on the next one.
    s.cancelShiftCode = file.readInt16();
    s.cancelScanCode = file.readInt16();
    (void)file.readInt16();
    (void)file.readField();
    (void)file.readField();
    (void)file.readField();

    for (std::string& line : s.pathLines)
        line = file.readLine();

    // Record 4.
    (void)file.readField();
    (void)file.readInt16();
    (void)file.readField();
    (void)file.readInt16();
    (void)file.readField();
    s.soundRoot = file.readField();
}

std::string textFolderOf(const LaunchSettings& s) {
    return s.pathLines[1] + s.pathLines[15] + "\\";
}

void buildSoundFileNames(LaunchSettings& s) {
    s.warnSoundFile = s.soundRoot + "all\\" + "warn.wav";
    s.praiseSoundFile = s.soundRoot + "all\\" + "tusch.wav";
    s.cancelSoundFile = s.soundRoot + "all\\" + "bang1.wav";
}

}  // namespace peilrad
