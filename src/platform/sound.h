#pragma once
// Asynchronous sound: play returns at once; a new request replaces the sound that is playing.
// A file that is missing or unreadable, or a machine without an audio device, plays nothing and
// reports nothing, as the suite expects of its sounds.

#include <filesystem>

namespace peilrad {

class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const std::filesystem::path& wavFile) = 0;
};

}  // namespace peilrad
