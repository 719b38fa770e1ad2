#pragma once
// The settings file "CVOR" that the menu program writes before it starts the module.

#include "platform/text_file.h"
#include "records/launch.h"

namespace peilrad {

// Reads the four records and the 16 path lines into `settings`. Nothing is converted between
// code pages. Throws what the file reader throws (EndOfFileError, OverflowError).
void readSettingsFile(TextFileReader& file, LaunchSettings& settings);

// The folder of the task file and the message file: path line 1, then line 15, then "\".
std::string textFolderOf(const LaunchSettings& settings);

// warnSoundFile, praiseSoundFile and cancelSoundFile below soundRoot.
void buildSoundFileNames(LaunchSettings& settings);

}  // namespace peilrad
