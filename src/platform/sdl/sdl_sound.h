#pragma once
// WAV files through SDL's audio: each request stops the sound that plays and queues the new one
// on a device opened in the file's own format. Without an audio device, or with a file that is
// missing or not a WAV, it stays silent.

#include <SDL.h>

#include "platform/sound.h"

namespace peilrad {

class SdlSound final : public Sound {
public:
    SdlSound() = default;
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play(const std::filesystem::path& wavFile) override;

private:
    void closeDevice();
    bool audioStarted_ = false;
    bool audioFailed_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace peilrad
