// The SDL audio device of the sound player, heard through SDL's disk driver, which writes what the
// device plays to a file in real time (48 kHz, 16 bit, stereo: the device's one format). The test
// sounds are steady levels, so that how long a sound lasted can be counted in the file.

#include "platform/sdl/sdl_audio_device.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A WAV of `seconds` at a steady `level` (of 32767), PCM of 8 or 16 bits.
std::string steadyWav(int rate, int bits, int channels, double seconds, int level) {
    const int frames = static_cast<int>(rate * seconds);
    const int bytesPerSample = bits / 8;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
    std::string w;
    auto u32 = [&w](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            w += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    auto u16 = [&w](std::uint32_t v) {
        w += static_cast<char>(v & 0xFF);
        w += static_cast<char>((v >> 8) & 0xFF);
    };
    w += "RIFF";
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bytesPerSample));
    u16(static_cast<std::uint32_t>(channels * bytesPerSample));
    u16(static_cast<std::uint32_t>(bits));
    w += "data";
    u32(dataBytes);
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) {
            w += static_cast<char>(128 + level / 256);
        } else {
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(level)));
        }
    }
    return w;
}

constexpr int level = 16000;

// The frames of what the device played at about +level and at about -level, in both channels,
// and where the first of each lies.
struct Heard {
    int high = 0, low = 0;
    long firstHigh = -1, firstLow = -1, lastHigh = -1;
};

Heard heard(const fs::path& raw) {
    const std::string bytes = testing::readBytes(raw);
    Heard h;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        const auto sample = [&](std::size_t k) {
            return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[k]) |
                                             static_cast<std::uint8_t>(bytes[k + 1]) << 8);
        };
        const int left = sample(at), right = sample(at + 2);
        const long frame = static_cast<long>(at / 4);
        if (left > level / 2 && right > level / 2) {
            ++h.high;
            if (h.firstHigh < 0) h.firstHigh = frame;
            h.lastHigh = frame;
        }
        if (left < -level / 2 && right < -level / 2) {
            ++h.low;
            if (h.firstLow < 0) h.firstLow = frame;
        }
    }
    return h;
}

class SdlAudioDeviceHeard : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder / "heard.raw").c_str(), 1);
        // Standard error goes to a file while the device lives: it must stay empty.
        savedErr_ = ::dup(2);
        const int err = ::open((folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::close(err);
        device = std::make_unique<SdlAudioDevice>();
    }
    void TearDown() override {
        device.reset();
        ::dup2(savedErr_, 2);
        ::close(savedErr_);
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    // What the device played, once it is closed.
    Heard closeAndListen() {
        device.reset();
        return heard(folder / "heard.raw");
    }
    std::string err() const { return testing::readBytes(folder / "err"); }

    testing::TempFolder folder;
    std::unique_ptr<SdlAudioDevice> device;

private:
    int savedErr_ = -1;
};

// A quarter of a second is 12000 frames of the device in every format of the file; the resampler
// blurs its edges by a few frames.
TEST_F(SdlAudioDeviceHeard, EveryFormatPlaysForItsOwnLength) {
    struct Case {
        const char* name;
        int rate, bits, channels;
    };
    const Case cases[] = {
        {"8 bit mono 11025 Hz", 11025, 8, 1},
        {"16 bit mono 22050 Hz", 22050, 16, 1},
        {"16 bit stereo 44100 Hz", 44100, 16, 2},
        {"16 bit stereo 48000 Hz", 48000, 16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device = std::make_unique<SdlAudioDevice>();
        device->play(folder.file("sound.wav", steadyWav(c.rate, c.bits, c.channels, 0.25, level)));
        std::this_thread::sleep_for(500ms);
        const Heard h = closeAndListen();
        EXPECT_NEAR(h.high, 12000, 30);
        EXPECT_EQ(h.low, 0);
    }
}

TEST_F(SdlAudioDeviceHeard, ANewSoundCutsTheOneThatPlays) {
    device->play(folder.file("long.wav", steadyWav(22050, 16, 1, 2.0, level)));
    std::this_thread::sleep_for(200ms);
    device->play(folder.file("short.wav", steadyWav(44100, 16, 2, 0.25, -level)));
    std::this_thread::sleep_for(500ms);
    const Heard h = closeAndListen();
    // The long one for the 200 ms before the cut and the buffer of 21 ms the device had taken by
    // then, far from its 2 s (96000 frames); the short one whole, after it.
    EXPECT_GT(h.high, 4800);
    EXPECT_LT(h.high, 24000);
    EXPECT_NEAR(h.low, 12000, 30);
    EXPECT_GT(h.firstLow, h.lastHigh);
}

// At the end the sound that plays goes on to its end, but not past the time it is given; the
// buffer the device took last still plays while it closes.
TEST_F(SdlAudioDeviceHeard, TheEndLetsTheSoundFinishWithinItsTime) {
    struct Case {
        const char* name;
        double seconds;
        int finishMsAtLeast, finishMsBelow;  // how long finish took
        int framesAtLeast, framesBelow;      // how much of the sound was heard: 400 ms are 19200 frames
    };
    const Case cases[] = {
        {"a short sound, whole", 0.25, 200, 390, 11970, 12030},
        {"a long sound, to the time given", 2.0, 400, 450, 16000, 24000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device = std::make_unique<SdlAudioDevice>();
        const auto start = std::chrono::steady_clock::now();
        device->play(folder.file("sound.wav", steadyWav(22050, 16, 1, c.seconds, level)));
        device->finish(start + 400ms);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const Heard h = closeAndListen();
        EXPECT_GE(took.count(), c.finishMsAtLeast);
        EXPECT_LT(took.count(), c.finishMsBelow);
        EXPECT_GE(h.high, c.framesAtLeast);
        EXPECT_LT(h.high, c.framesBelow);
    }
}

// What is not a WAV that can play: silence, at once (a FIFO without a writer is not waited for),
// and nothing on standard error. A request that cannot play still ends the sound that plays.
TEST_F(SdlAudioDeviceHeard, WhatCannotPlayIsSilenceAndEndsTheSoundThatPlays) {
    ASSERT_EQ(::mkfifo((folder / "fifo.wav").c_str(), 0644), 0);
    fs::create_directories(folder / "folder.wav");
    const std::string wav = steadyWav(22050, 16, 1, 0.25, -level);
    folder.file("text.wav", "not a sound\n");
    folder.file("empty.wav", "");
    folder.file("cut.wav", wav.substr(0, 30));
    const char* cases[] = {"missing.wav", "fifo.wav", "folder.wav", "text.wav", "empty.wav", "cut.wav"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        device = std::make_unique<SdlAudioDevice>();
        device->play(folder.file("long.wav", steadyWav(22050, 16, 1, 2.0, level)));
        std::this_thread::sleep_for(100ms);
        const auto start = std::chrono::steady_clock::now();
        device->play(folder / name);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
        std::this_thread::sleep_for(600ms);
        const Heard h = closeAndListen();
        // 100 ms and a buffer, not the 700 ms of the long sound that the device had time for.
        EXPECT_LT(h.high, 24000) << "the long sound went on";
        EXPECT_EQ(h.low, 0);
    }
}

// No audio at all: nothing plays, nothing is said.
TEST_F(SdlAudioDeviceHeard, NoAudioDriverIsSilence) {
    ::setenv("SDL_AUDIODRIVER", "none-such", 1);
    device = std::make_unique<SdlAudioDevice>();
    device->play(folder.file("sound.wav", steadyWav(22050, 16, 1, 0.25, level)));
    device->play(folder / "sound.wav");
    device.reset();
    EXPECT_FALSE(fs::exists(folder / "heard.raw"));
    EXPECT_EQ(err(), "");
}

}  // namespace
}  // namespace peilrad
