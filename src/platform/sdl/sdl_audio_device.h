#pragma once
// The sound player's device through SDL's audio. One device is opened at the first sound and fed
// until the end: a new sound clears its queue and queues the new one, converted to the device's
// one format, so that replacing a sound never closes anything; closing a device waits for SDL's
// audio thread, and it happens only at the end, on the player's thread, once the sound that plays
// has had its grace to finish. Without an audio device,
// or with a file that is missing, not a regular file (a FIFO would block the load) or not a WAV,
// it stays silent, and says nothing on standard error.

#include <SDL.h>

#include "platform/sound_player.h"

namespace peilrad {

class SdlAudioDevice final : public AudioDevice {
public:
    // On the thread that runs SDL's video, before the player's thread exists: SDL's hints are
    // written here, not there.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void play(const std::filesystem::path& wavFile) override;
    void finish(std::chrono::steady_clock::time_point by) override;

private:
    bool open();
    bool audioStarted_ = false;
    bool audioFailed_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace peilrad
