#pragma once
// The backend without a display: a virtual screen, a virtual clock and input from a script.
//
// The script is read only while the program is idle, one command at a time, so each command
// meets the state that the commands before it left. A command's events all arrive at once,
// stamped with the virtual time. The virtual clock moves only by `wait` and by the program's
// own busy waits. When the script is exhausted the program gets one close request; a program
// that goes on waiting after that gets at most a minute of virtual time for its timers, then
// the backend gives up with a std::runtime_error rather than hang.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/stop_signals.h"

namespace peilrad {

class VirtualClock final : public Clock {
public:
    std::int64_t nowNs() const override { return now_; }
    void advanceTo(std::int64_t t) {
        if (t > now_) now_ = t;
    }
    void advanceBy(std::int64_t ns) { now_ += ns; }

private:
    std::int64_t now_ = 0;
};

// Remembers what it was asked to play; plays nothing.
class RecordingSound final : public Sound {
public:
    void play(const std::filesystem::path& wavFile) override { played_.push_back(wavFile.string()); }
    const std::vector<std::string>& played() const { return played_; }

private:
    std::vector<std::string> played_;
};

class HeadlessBackend final : public Backend {
public:
    // `fonts` may be null when nothing prints text.
    // While it exists, SIGTERM, SIGINT, SIGHUP and SIGQUIT reach the program as a close request
    // (platform/stop_signals.h), as they do in the real window, so that a run stopped from
    // outside still leaves its record.
    HeadlessBackend(int width, int height, int dpi, std::unique_ptr<FontEngine> fonts,
                    std::vector<ScriptCommand> script = {});
    ~HeadlessBackend() override;

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    int dpi() const override { return dpi_; }
    FontEngine* fonts() override { return fonts_.get(); }
    const Clock& clock() const override { return clock_; }
    Sound& sound() override { return sound_; }

    void pollInput(std::vector<InputEvent>& out) override;
    void waitForInput(std::optional<std::int64_t> deadlineNs, std::vector<InputEvent>& out) override;
    void busyWait(std::int64_t ns) override { clock_.advanceBy(ns); }
    void present(const Surface& screen) override;
    // Printed to standard error as "title: text"; the script confirms the box (key 13, click
    // MessageBoxOK), and so does its end.
    void messageBoxShown(std::string_view title, std::string_view text) override;
    void setTitle(std::string_view title) override { title_ = title; }
    const std::string& title() const { return title_; }
    void setControlFinder(ControlFinder finder) override { finder_ = std::move(finder); }

    // --- for tests ---------------------------------------------------------------------------
    // Input that arrives now, ahead of the script; handed out by the next poll or wait.
    void queueInput(InputEvent e);
    VirtualClock& virtualClock() { return clock_; }
    const RecordingSound& recordedSound() const { return sound_; }
    const std::vector<std::string>& messages() const { return messages_; }  // "title|text"
    const Surface* lastPresented() const { return shown_.get(); }
    int presentCount() const { return presents_; }
    bool scriptDone() const { return cursor_ >= script_.size() && !waitUntil_; }

private:
    void run(const ScriptCommand& c, std::vector<InputEvent>& out);
    PixelRect control(const ScriptCommand& c) const;
    InputEvent mouse(InputEvent::Kind kind, double x, double y, bool newClick) const;

    int width_;
    int height_;
    int dpi_;
    std::unique_ptr<FontEngine> fonts_;
    VirtualClock clock_;
    RecordingSound sound_;
    std::vector<ScriptCommand> script_;
    std::size_t cursor_ = 0;
    std::optional<std::int64_t> waitUntil_;  // end of the `wait` in progress
    std::optional<std::int64_t> closedAt_;   // when the close request went out
    std::string title_;
    void takeSignal(std::vector<InputEvent>& out);
    StopSignals stopSignals_;
    std::vector<InputEvent> pending_;
    ControlFinder finder_;
    std::unique_ptr<Surface> shown_;
    int presents_ = 0;
    std::vector<std::string> messages_;
};

}  // namespace peilrad
