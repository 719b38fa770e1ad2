#pragma once
// Sound played on a thread of its own, so that no audio library ever holds up the thread that
// reads input and draws: play stores the file's name in a mailbox of one request and wakes the
// player's thread, which hands it to the audio device. A request that comes while another still
// waits replaces it, so a burst of requests plays only the newest; one that comes while the device
// is busy with an older one waits until it is done, and then replaces what that one plays.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/sound.h"

namespace peilrad {

// What plays the sounds. Everything of it runs on the player's thread, one call at a time, its
// destructor (the close) included, so it may take as long as its audio library wants.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Ends the sound that plays, then plays the file; one that cannot play leaves silence.
    virtual void play(const std::filesystem::path& wavFile) = 0;
    // Lets the sound that plays go on to its end, but not past `by`; called once, before the close.
    virtual void finish(std::chrono::steady_clock::time_point by) = 0;
};

// How long a sound that plays when the player ends may go on: the cancel sound is asked for just
// before the program ends, and a short one is heard whole.
inline constexpr std::chrono::milliseconds soundEndGrace{400};
// How long the end of the player waits for its device: the grace and the close after it, which
// takes a few buffers of sound (64 ms with SDL's); a driver that hangs is left behind.
inline constexpr std::chrono::milliseconds soundEndPatience{600};

class SoundPlayer final : public Sound {
public:
    explicit SoundPlayer(std::unique_ptr<AudioDevice> device);
    // Calls end() unless that was done.
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Returns at once, whatever the device does.
    void play(const std::filesystem::path& wavFile) override;

    // Takes no more requests; on the player's thread, the one that waits still starts and the
    // sound that plays may finish, both within soundEndGrace from now, and then the device
    // closes. Returns at once.
    void beginEnd();
    // beginEnd, then waits for the device's close at most soundEndPatience. False when the device
    // was still busy then: its thread is left to finish alone (it owns all it uses), and the audio
    // library it is inside must not be shut down under it.
    bool end();

private:
    struct Mailbox {
        std::mutex lock;
        std::condition_variable changed;
        std::optional<std::filesystem::path> request;
        bool ending = false;
        std::chrono::steady_clock::time_point endBy;  // the grace's end
        bool ended = false;  // the device is closed and the thread is about to return
    };
    static void serve(const std::shared_ptr<Mailbox>& box, std::unique_ptr<AudioDevice> device);

    std::shared_ptr<Mailbox> box_;
    std::thread thread_;
    std::optional<bool> endResult_;
};

}  // namespace peilrad
