/*
 * Wraps another backend so that every call is passed straight through to it, while input handed
 * out, busy waits and presents each append a text line to a log file descriptor. The wrapper owns
 * that descriptor and closes it when destroyed. Input stamps come in the inner backend's clock and
 * are moved to CLOCK_MONOTONIC by an offset fixed at construction. probedBackend opens the log and
 * is the only way to make one.
 */
#include "platform/probed_backend.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace peilrad {

namespace {

std::int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // tv_sec is widened to 64 bits before the multiply, so the product cannot overflow a narrower
    // seconds type.
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

const char* kindName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::KeyDown:
            return "keydown";
        case InputEvent::Kind::KeyUp:
            return "keyup";
        case InputEvent::Kind::KeyPress:
            return "keypress";
        case InputEvent::Kind::MouseDown:
            return "mousedown";
        case InputEvent::Kind::MouseUp:
            return "mouseup";
        case InputEvent::Kind::Close:
            return "close";
    }
    // Reached only for a kind value outside the listed ones.
    return "other";
}

class ProbedBackend final : public Backend {
public:
    ProbedBackend(std::unique_ptr<Backend> inner, int fd)
        : inner_(std::move(inner)), fd_(fd), clockOffset_(monotonicNs() - inner_->clock().nowNs()) {}
    ~ProbedBackend() override { ::close(fd_); }

    int screenWidth() const override { return inner_->screenWidth(); }
    int screenHeight() const override { return inner_->screenHeight(); }
    int dpi() const override { return inner_->dpi(); }
    FontEngine* fonts() override { return inner_->fonts(); }
    const Clock& clock() const override { return inner_->clock(); }
    Sound& sound() override { return inner_->sound(); }

    void pollInput(std::vector<InputEvent>& out) override {
        // Only events appended by this call are logged; events the caller already had in `out` are
        // skipped.
        const std::size_t from = out.size();
        inner_->pollInput(out);
        logInput(out, from);
    }
    void waitForInput(std::optional<std::int64_t> deadlineNs, std::vector<InputEvent>& out) override {
        const std::size_t from = out.size();
        inner_->waitForInput(deadlineNs, out);
        logInput(out, from);
    }
    void busyWait(std::int64_t ns) override {
        const std::int64_t start = monotonicNs();
        inner_->busyWait(ns);
        // The start is taken before the inner wait and the line is written after it, so the write
        // falls outside the measured span.
        line("wait " + std::to_string(start) + " " + std::to_string(ns));
    }
    void present(const Surface& screen) override {
        const std::int64_t start = monotonicNs();
        inner_->present(screen);
        // The end is taken before the line is built, so formatting and writing are not counted in
        // the present.
        const std::int64_t end = monotonicNs();
        line("present " + std::to_string(start) + " " + std::to_string(end));
    }
    void messageBoxShown(std::string_view title, std::string_view text) override {
        inner_->messageBoxShown(title, text);
    }
    std::int64_t doubleClickNs() const override { return inner_->doubleClickNs(); }
    void setTitle(std::string_view title) override { inner_->setTitle(title); }
    void setControlFinder(ControlFinder finder) override { inner_->setControlFinder(std::move(finder)); }
    void setScreenSource(ScreenSource source) override { inner_->setScreenSource(std::move(source)); }
    void setDisplayLostHandler(std::function<int()> handler) override {
        inner_->setDisplayLostHandler(std::move(handler));
    }

private:
    void logInput(const std::vector<InputEvent>& events, std::size_t from) {
        for (std::size_t i = from; i < events.size(); ++i) {
            const InputEvent& e = events[i];
            line(std::string("input ") + kindName(e.kind) + " " + std::to_string(e.code) + " " +
                 std::to_string(e.stamp + clockOffset_));
        }
    }
    // Each line goes out in one write of text plus newline; a short or failed write is not
    // retried.
    void line(std::string text) {
        text += '\n';
        // A lost line only makes the bench miss a figure; the run itself goes on.
        [[maybe_unused]] auto written = ::write(fd_, text.data(), text.size());
    }

    std::unique_ptr<Backend> inner_;
    int fd_;
    std::int64_t clockOffset_;  // monotonic time of the backend clock's zero
};

}  // namespace

std::unique_ptr<Backend> probedBackend(std::unique_ptr<Backend> inner, const std::filesystem::path& log) {
    // O_APPEND adds to an existing log instead of truncating it, O_CLOEXEC keeps the descriptor
    // out of started programs, and a new file gets mode 0644.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open the bench log " + log.string());
    return std::make_unique<ProbedBackend>(std::move(inner), fd);
}

}  // namespace peilrad
