// Which X protocol errors cost the program its window, without a display: the run ends only when
// the error says that the window's own id no longer names a window.

#include "platform/sdl/x_faults.h"

#include <gtest/gtest.h>

// The protocol's error numbers (BadWindow, ...); last, for Xlib's macros.
#include <X11/X.h>

namespace peilrad {
namespace {

TEST(XFaults, OnlyAWindowOrDrawableErrorOnTheWindowItselfLosesIt) {
    constexpr unsigned long window = 0x200002, other = 0x600001;
    struct Case {
        const char* name;
        int errorCode;
        unsigned long resource;
        bool lost;
    };
    const Case cases[] = {
        {"BadWindow on the window (a property, an input selection)", BadWindow, window, true},
        {"BadDrawable on the window (a picture put to it)", BadDrawable, window, true},
        {"BadWindow on another client's window", BadWindow, other, false},
        {"BadDrawable on another drawable", BadDrawable, other, false},
        {"BadMatch on the window, which is still there", BadMatch, window, false},
        {"BadValue on the window", BadValue, window, false},
        {"BadAtom", BadAtom, 0x1f3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(losesWindow(XError{c.resource, c.errorCode, 18, 0, nullptr}, window), c.lost);
    }
    // Before SDL names an X window, nothing is the window: not even a BadWindow on id 0.
    EXPECT_FALSE(losesWindow(XError{0, BadWindow, 18, 0, nullptr}, 0));
}

}  // namespace
}  // namespace peilrad
