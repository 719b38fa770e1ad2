/*
 * Opens its own X connection, copies the root window's top left w x h with XGetImage, keeps each
 * pixel's low 24 bits in row order, then closes the connection; a failed open or grab gives an
 * empty vector.
 */
#include "x_screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<std::uint32_t> grabScreen(int w, int h, const char* display) {
    Display* d = XOpenDisplay(display);
    if (!d) return {};
    XImage* img = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
    std::vector<std::uint32_t> shot;
    if (img) {
        shot.resize(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Rows follow each other, so pixel (3,1) of a 640-wide grab lands at index 643.
                shot[static_cast<std::size_t>(y) * w + x] =
                    static_cast<std::uint32_t>(XGetPixel(img, x, y) & 0xFFFFFF);
            }
        }
        XDestroyImage(img);
    }
    XCloseDisplay(d);
    return shot;
}
