#pragma once
// WAV files through SDL's audio: each request stops the sound that plays and queues the new one
// on a device opened in the file's own format. Without an audio device, or with a file that is
// missing, not a regular file (a FIFO would block the load) or not a WAV, it stays silent, and
// says nothing on standard error.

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
    bool startAudio();
    void closeDevice();
    bool audioStarted_ = false;
    bool audioFailed_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace peilrad
