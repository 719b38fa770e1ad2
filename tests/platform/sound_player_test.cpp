// The sound player against a device whose every step takes long, as SDL's closing of a device
// does (it waits for the device's audio thread): the caller never waits for the device, the newest
// request is what plays, a request replaced before the device took it never plays, and the end
// waits for the device at most 0.6 s, of which a sound that plays gets 0.4 s to finish.

#include "platform/sound_player.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace peilrad {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Steps = std::vector<std::string>;

// What the device did, in order; kept by the test and the device alike, since a device left
// behind by the end outlives the player.
class DeviceLog {
public:
    void add(const std::string& step) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            steps_.push_back(step);
        }
        changed_.notify_all();
    }
    bool waitFor(const std::string& step, std::chrono::milliseconds limit = 5s) {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(
            hold, limit, [&] { return std::find(steps_.begin(), steps_.end(), step) != steps_.end(); });
    }
    Steps steps() {
        std::lock_guard<std::mutex> hold(lock_);
        return steps_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    Steps steps_;
};

// Its sounds are longer than any grace: once one has started, finish takes all the time it gets.
class SlowDevice final : public AudioDevice {
public:
    SlowDevice(std::shared_ptr<DeviceLog> log, std::chrono::milliseconds playTakes,
               std::chrono::milliseconds closeTakes)
        : log_(std::move(log)), playTakes_(playTakes), closeTakes_(closeTakes) {}
    ~SlowDevice() override {
        std::this_thread::sleep_for(closeTakes_);
        log_->add("closed");
    }
    void play(const std::filesystem::path& wavFile) override {
        log_->add("begin " + wavFile.stem().string());
        std::this_thread::sleep_for(playTakes_);
        log_->add("playing " + wavFile.stem().string());
        playing_ = true;
    }
    void finish(std::chrono::steady_clock::time_point by) override {
        if (playing_) std::this_thread::sleep_until(by);
        log_->add("finished");
    }

private:
    std::shared_ptr<DeviceLog> log_;
    std::chrono::milliseconds playTakes_, closeTakes_;
    bool playing_ = false;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The longest a call of the input thread may take: a lock and a wake-up, with room for a loaded
// machine; the device's steps take ten times as long.
constexpr double callLimitMs = 50;

TEST(SoundPlayer, PlayNeverWaitsForTheDeviceAndTheNewestRequestWins) {
    auto log = std::make_shared<DeviceLog>();
    SoundPlayer player(std::make_unique<SlowDevice>(log, 500ms, 0ms));
    auto msToPlay = [&player](const char* wav) {
        const auto start = Clock::now();
        player.play(wav);
        return msSince(start);
    };
    EXPECT_LT(msToPlay("a.wav"), callLimitMs);
    ASSERT_TRUE(log->waitFor("begin a"));
    // b and c come while the device is busy with a; c replaces b before the device is free.
    EXPECT_LT(msToPlay("b.wav"), callLimitMs);
    EXPECT_LT(msToPlay("c.wav"), callLimitMs);
    ASSERT_TRUE(log->waitFor("playing c"));
    EXPECT_EQ(log->steps(), (Steps{"begin a", "playing a", "begin c", "playing c"}));
}

// A request that waits when the end comes still starts (the cancel sound comes right before the
// end); one replaced before the device took it does not.
TEST(SoundPlayer, TheEndLetsTheNewestSoundFinishAndWaitsForTheDeviceAtMostSixTenthsOfASecond) {
    struct Case {
        const char* name;
        std::chrono::milliseconds playTakes, closeTakes;
        Steps asked;  // before the end; the device is busy with the first, the others wait
        bool ended;   // the device closed within the 0.6 s
        Steps steps;
    };
    const Case cases[] = {
        {"no sound, quick close", 0ms, 100ms, {}, true, {"finished", "closed"}},
        {"a sound that plays", 0ms, 100ms, {"a"}, true, {"begin a", "playing a", "finished", "closed"}},
        {"a sound starting, two waiting",
         100ms,
         0ms,
         {"a", "b", "c"},
         true,
         {"begin a", "playing a", "begin c", "playing c", "finished", "closed"}},
        {"a close that hangs", 0ms, 1500ms, {}, false, {"finished", "closed"}},
        // b waits past the grace, and does not start.
        {"a start that hangs",
         1500ms,
         0ms,
         {"a", "b"},
         false,
         {"begin a", "playing a", "finished", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<DeviceLog>();
        auto player =
            std::make_unique<SoundPlayer>(std::make_unique<SlowDevice>(log, c.playTakes, c.closeTakes));
        for (const std::string& wav : c.asked) {
            player->play(wav + ".wav");
            if (wav == c.asked.front()) {
                ASSERT_TRUE(log->waitFor("begin " + wav));
            }
        }
        const auto start = Clock::now();
        EXPECT_EQ(player->end(), c.ended);
        player->play("late.wav");
        player.reset();
        EXPECT_LT(msSince(start), 800);
        // A device left behind finishes alone.
        ASSERT_TRUE(log->waitFor("closed"));
        EXPECT_EQ(log->steps(), c.steps);
    }
}

}  // namespace
}  // namespace peilrad
