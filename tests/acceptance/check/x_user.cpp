/*
 * Acts as the user at the X server. It sends key and pointer input by running xdotool through the
 * shell and reads the screen through grabScreen at a fixed 800x600. The constructor empties the
 * shots folder and keeps one display connection open for the object's life. waitFor and
 * waitForStill poll screen pictures and pass the last one to save, which numbers each saved
 * picture one higher than the one before, so the folder shows the order in which screens were
 * reached.
 */
#include "acceptance/check/x_user.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <X11/Xlib.h>

#include "platform/png_file.h"
#include "window/check/x_screenshot.h"

namespace peilrad::acceptance {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int screenW = 800, screenH = 600;

std::uint32_t Shot::at(Point p) const {
    // An empty shot or an off-screen point gives 0xFF000000; real pixels are 0x00RRGGBB, so this
    // value never equals a colour such as the button face.
    if (pixels.empty() || p.x < 0 || p.y < 0 || p.x >= screenW || p.y >= screenH) return 0xFF000000;
    return pixels[static_cast<std::size_t>(p.y) * screenW + p.x];
}

bool Shot::sameIn(const Shot& other, int left, int top, int right, int bottom) const {
    // An empty shot, or shots of different sizes, never count as alike, so a failed grab cannot
    // make waitForStill report a still screen. The rectangle excludes right and bottom.
    if (pixels.empty() || other.pixels.size() != pixels.size()) return false;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (at({x, y}) != other.at({x, y})) return false;
    return true;
}

XUser::XUser(fs::path shots) : shots_(std::move(shots)) {
    fs::remove_all(shots_);
    fs::create_directories(shots_);
    // When no display opens, server_ stays empty and connected() is false; the deleter closes the
    // connection when the last copy of server_ goes.
    if (Display* d = XOpenDisplay(nullptr))
        server_ = std::shared_ptr<void>(d, [](void* p) { XCloseDisplay(static_cast<Display*>(p)); });
}

namespace {

bool xdotool(const std::string& args) {
    const std::string cmd = "xdotool " + args;
    // std::system returns an encoded wait status, so any nonzero value, a missing xdotool
    // included, counts as failure and is printed.
    const int rc = std::system(cmd.c_str());
    if (rc != 0) std::fprintf(stderr, "failed (%d): %s\n", rc, cmd.c_str());
    return rc == 0;
}

std::string at(Point p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

}  // namespace

bool XUser::key(const std::string& keys) {
    return xdotool("key " + keys);
}

bool XUser::click(Point p) {
    return xdotool("mousemove " + at(p) + " click 1");
}

bool XUser::doubleClick(Point p) {
    return xdotool("mousemove " + at(p) + " click --repeat 2 --delay 80 1");
}

bool XUser::hold(Point p, double seconds) {
    return xdotool("mousemove " + at(p) + " mousedown 1 sleep " + std::to_string(seconds) + " mouseup 1");
}

bool XUser::park() {
    // (795, 595) lies five pixels inside the bottom-right corner of the 800x600 screen.
    return xdotool("mousemove 795 595");
}

Shot XUser::screen() const {
    return Shot{grabScreen(screenW, screenH)};
}

bool XUser::waitFor(const std::string& name, const std::function<bool(const Shot&)>& state,
                    std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    // The first picture is checked before any sleep, so a state already on screen returns at once.
    Shot shot = screen();
    bool reached = state(shot);
    while (!reached && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shot = screen();
        reached = state(shot);
    }
    // The last picture taken is saved even on timeout, under the name with _NOT_REACHED added.
    save(reached ? name : name + "_NOT_REACHED", shot);
    return reached;
}

bool XUser::waitForStill(const std::string& name, int left, int top, int right, int bottom,
                         std::chrono::milliseconds gap, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    Shot before = screen();
    for (;;) {
        // Each round sleeps first and then compares a new picture with the one before it, so two
        // pictures exactly `gap` apart must agree.
        std::this_thread::sleep_for(gap);
        Shot after = screen();
        if (before.sameIn(after, left, top, right, bottom)) {
            save(name, after);
            return true;
        }
        if (Clock::now() >= end) {
            save(name + "_NOT_REACHED", after);
            return false;
        }
        before = std::move(after);
    }
}

void XUser::save(const std::string& name, const Shot& shot) {
    // Empty shots are skipped before the counter moves, so the numbers stay without gaps.
    if (shot.pixels.empty()) return;
    char n[16];
    // "%02d_" gives "03_" for the third picture; from 100 on it gives three digits, which still
    // fits in n.
    std::snprintf(n, sizeof n, "%02d_", ++saved_);
    writePng(shots_ / (n + name + ".png"), screenW, screenH, shot.pixels.data());
}

}  // namespace peilrad::acceptance
