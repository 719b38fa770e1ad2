#include "platform/sdl/sdl_sound.h"

namespace peilrad {

SdlSound::~SdlSound() {
    closeDevice();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::closeDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlSound::play(const std::filesystem::path& wavFile) {
    closeDevice();  // a new request ends the old sound even when the new one cannot play
    if (audioFailed_) return;
    if (!audioStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            audioFailed_ = true;
            return;
        }
        audioStarted_ = true;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(wavFile.c_str(), &spec, &data, &length)) return;
    // The device takes the file's format, so no conversion is ours to do; the queue plays
    // without a callback thread of our own.
    spec.callback = nullptr;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (device_ != 0) {
        SDL_QueueAudio(device_, data, length);
        SDL_PauseAudioDevice(device_, 0);
    }
    SDL_FreeWAV(data);
}

}  // namespace peilrad
