#include "platform/sdl/sdl_audio_device.h"

#include <algorithm>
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

// The device's one format, whatever the files are: converting every file up to it costs nothing
// audible, where a device opened in the first file's format would spoil a better file after it.
// 1024 frames are 21 ms: SDL's audio thread wakes 47 times a second, a sound that is replaced
// plays on for at most that long, and closing the device at the end, which waits for the thread
// and then for two more of them to drain, takes at most 64 ms.
constexpr int deviceRate = 48000;
constexpr SDL_AudioFormat deviceFormat = AUDIO_S16SYS;
constexpr Uint8 deviceChannels = 2;
constexpr Uint16 deviceFrames = 1024;
// Six minutes of the device's sound; a longer file plays about its first six minutes.
constexpr std::size_t maxQueuedBytes = 64 << 20;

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

// The WAV's samples in the device's format; empty when the bytes are no WAV SDL can convert.
std::vector<Uint8> deviceSound(std::vector<Uint8>& bytes) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &data, &length)) return {};
    std::vector<Uint8> out;
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8u * spec.channels;
    SDL_AudioStream* convert = frameBytes == 0 ? nullptr
                                               : SDL_NewAudioStream(spec.format, spec.channels, spec.freq,
                                                                    deviceFormat, deviceChannels, deviceRate);
    auto take = [&] {
        const int ready = SDL_AudioStreamAvailable(convert);
        if (ready <= 0) return;
        const std::size_t had = out.size();
        out.resize(had + static_cast<std::size_t>(ready));
        const int got = SDL_AudioStreamGet(convert, out.data() + had, ready);
        out.resize(had + static_cast<std::size_t>(std::max(got, 0)));
    };
    // In pieces of whole frames, so that the converter holds no more than a piece beyond what is
    // taken, and a long file stops converting where the queue would be full.
    auto feed = [&](const Uint8* from, Uint32 bytesIn) {
        const Uint32 piece = frameBytes * 4096;
        for (Uint32 at = 0; at < bytesIn; at += piece) {
            if (out.size() >= maxQueuedBytes ||
                SDL_AudioStreamPut(convert, from + at, static_cast<int>(std::min(piece, bytesIn - at))) != 0)
                return false;
            take();
        }
        return true;
    };
    if (convert) {
        // The converter keeps the last frames of its input back for its resampler, and SDL 2's
        // flush loses them (half a thousand frames of the file, 23 ms at 22 kHz): a twentieth of a
        // second of silence after the sound, and never less than twice what it keeps, carries the
        // sound's end through.
        const std::vector<Uint8> silence(std::max<std::size_t>(1024, spec.freq / 20) * frameBytes,
                                         spec.format == AUDIO_U8 ? 0x80 : 0);
        if (feed(data, length - length % frameBytes) &&
            feed(silence.data(), static_cast<Uint32>(silence.size())) && SDL_AudioStreamFlush(convert) == 0)
            take();
        SDL_FreeAudioStream(convert);
    }
    SDL_FreeWAV(data);
    return out;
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
SdlAudioDevice::SdlAudioDevice() {
    if (!std::getenv("SDL_AUDIODRIVER"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER,
                    soundCardPresent() ? "pipewire,pulseaudio,alsa" : "pipewire,pulseaudio");
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL keeps its error text per thread and frees it by itself only for threads it made; this
    // one is the sound player's, and it ends after the close.
    SDL_TLSCleanup();
}

bool SdlAudioDevice::open() {
    if (device_ != 0) return true;
    if (audioFailed_) return false;
    if (!audioStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            audioFailed_ = true;
            return false;
        }
        audioStarted_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = deviceRate;
    want.format = deviceFormat;
    want.channels = deviceChannels;
    want.samples = deviceFrames;
    // The queue plays without a callback thread of our own; SDL converts to what the hardware takes.
    want.callback = nullptr;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::play(const std::filesystem::path& wavFile) {
    // A new request ends the old sound even when the new one cannot play.
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
    if (audioFailed_) return;
    std::vector<Uint8> bytes = wavBytes(wavFile);
    if (bytes.empty()) return;
    const std::vector<Uint8> sound = deviceSound(bytes);
    if (sound.empty() || !open()) return;
    SDL_QueueAudio(device_, sound.data(), static_cast<Uint32>(sound.size()));
}

// The queue empties as the device takes it; the buffer it took last plays while it closes.
void SdlAudioDevice::finish(std::chrono::steady_clock::time_point by) {
    while (device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0 && std::chrono::steady_clock::now() < by)
        SDL_Delay(5);
}

}  // namespace peilrad
