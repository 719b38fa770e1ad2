/*
 * Plays sounds through a mailbox shared by two threads. play and beginEnd write it under its lock
 * and notify. serve, on the player's thread, takes each request and hands it to the device. After
 * the end it finishes and closes the device, then marks the mailbox ended, which end waits for.
 */
#include "platform/sound_player.h"

namespace peilrad {

SoundPlayer::SoundPlayer(std::unique_ptr<AudioDevice> device) : box_(std::make_shared<Mailbox>()) {
    // The thread holds its own share of the mailbox and owns the device, so a detached thread
    // still has all it uses after the player is gone.
    thread_ = std::thread(&SoundPlayer::serve, box_, std::move(device));
}

SoundPlayer::~SoundPlayer() {
    end();
}

void SoundPlayer::play(const std::filesystem::path& wavFile) {
    {
        std::lock_guard<std::mutex> hold(box_->lock);
        if (box_->ending) return;
        box_->request = wavFile;
    }
    box_->changed.notify_all();
}

void SoundPlayer::beginEnd() {
    {
        std::lock_guard<std::mutex> hold(box_->lock);
        if (box_->ending) return;
        box_->ending = true;
        box_->endBy = std::chrono::steady_clock::now() + soundEndGrace;
    }
    box_->changed.notify_all();
}

bool SoundPlayer::end() {
    // A later call, such as the destructor's after an explicit end, returns the first result
    // without joining or detaching again.
    if (endResult_) return *endResult_;
    beginEnd();
    std::unique_lock<std::mutex> hold(box_->lock);
    const bool ended = box_->changed.wait_for(hold, soundEndPatience, [this] { return box_->ended; });
    hold.unlock();
    if (ended) {
        thread_.join();
    } else {
        thread_.detach();
    }
    endResult_ = ended;
    return ended;
}

// The mailbox's lock is never held while the device works, so play never waits for the device.
void SoundPlayer::serve(const std::shared_ptr<Mailbox>& box, std::unique_ptr<AudioDevice> device) {
    std::chrono::steady_clock::time_point endBy;
    for (;;) {
        std::filesystem::path next;
        {
            std::unique_lock<std::mutex> hold(box->lock);
            box->changed.wait(hold, [&box] { return box->request || box->ending; });
            // At the end a request that waits still starts, within the grace.
            if (box->ending && (!box->request || std::chrono::steady_clock::now() >= box->endBy)) {
                endBy = box->endBy;
                break;
            }
            next = std::move(*box->request);
            box->request.reset();
        }
        device->play(next);
    }
    device->finish(endBy);
    device.reset();
    {
        std::lock_guard<std::mutex> hold(box->lock);
        box->ended = true;
    }
    box->changed.notify_all();
}

}  // namespace peilrad
