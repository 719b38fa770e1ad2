#include "platform/sdl/sdl_sound.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace peilrad {

namespace {

// Far above the few seconds of a sound of the suite; a larger file is not one of its sounds.
constexpr off_t maxWavBytes = 64 << 20;

// The bytes of a regular file of a sound's size. A FIFO, a device or a missing file gives none:
// the open does not wait for a writer, and nothing but a regular file is read.
std::vector<Uint8> wavBytes(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::vector<Uint8> bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxWavBytes) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return bytes;
}

// True when the kernel knows a sound card: ALSA, asked without one, prints its complaints to
// standard error on every attempt.
bool soundCardPresent() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec)) {
        if (e.path().filename().string().starts_with("pcm")) return true;
    }
    return false;
}

}  // namespace

// Sound servers first, then ALSA where a card exists; the silent drivers (dummy, disk) are never
// chosen unasked. SDL_AUDIODRIVER, when set, is the user's choice.
bool SdlSound::startAudio() {
    if (!std::getenv("SDL_AUDIODRIVER"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER,
                    soundCardPresent() ? "pipewire,pulseaudio,alsa" : "pipewire,pulseaudio");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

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
    std::vector<Uint8> bytes = wavBytes(wavFile);
    if (bytes.empty()) return;
    if (!audioStarted_) {
        if (!startAudio()) {
            audioFailed_ = true;
            return;
        }
        audioStarted_ = true;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &data, &length)) return;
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
