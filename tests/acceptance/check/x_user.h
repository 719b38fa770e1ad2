#pragma once
// The trainee at the X server: real key and mouse events through xdotool, and the screen read
// back from the X server. Every screen the test waits for is kept as a PNG, numbered in order.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace peilrad::acceptance {

struct Point {
    int x = 0, y = 0;
};

// One picture of the whole 800x600 screen.
struct Shot {
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row-major; empty when the X server failed
    std::uint32_t at(Point p) const;
    bool sameIn(const Shot& other, int left, int top, int right, int bottom) const;
};

class XUser {
public:
    // Holds a connection to the X server open for as long as it lives: an X server resets when
    // its last client leaves and drops the connections that arrive meanwhile, so without it the
    // program, starting while a poll of the screen has just ended, may find no display.
    explicit XUser(std::filesystem::path shots);
    bool connected() const { return server_ != nullptr; }

    // xdotool's own names: "Return", "KP_Add", "shift+Tab", "ctrl+q".
    bool key(const std::string& keys);
    bool click(Point p);
    // Two presses 80 ms apart, well inside a double-click interval.
    bool doubleClick(Point p);
    // Button 1 down on `p`, held for `seconds`, released there.
    bool hold(Point p, double seconds);
    // Without a window manager keys go to the window under the pointer: it rests on a corner of
    // the full-screen window where nothing reacts to it.
    bool park();

    Shot screen() const;
    // Polls the screen until `state` holds or `timeout` runs out; keeps the last picture as
    // <n>_<name>.png either way. False on the timeout.
    bool waitFor(const std::string& name, const std::function<bool(const Shot&)>& state,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Waits until two pictures `gap` apart agree in the rectangle: nothing moves there any more.
    bool waitForStill(const std::string& name, int left, int top, int right, int bottom,
                      std::chrono::milliseconds gap,
                      std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void save(const std::string& name, const Shot& shot);

private:
    std::filesystem::path shots_;
    std::shared_ptr<void> server_;
    int saved_ = 0;
};

}  // namespace peilrad::acceptance
