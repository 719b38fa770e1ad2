/*
 * Tests setupControl, which moves a control from its 640 x 480 design layout onto the scaled area
 * from ScreenMetrics and converts its font size for the dpi. placeControl sets the design position
 * first, and the platform reports it in dpi-scaled units.
 */
#include "display/controls.h"

#include <gtest/gtest.h>

#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"

namespace peilrad {
namespace {

// At 120 dpi the platform reports left 100 as 125. setupControl maps it back to design units and
// scales it by 1280 / 640 = 2, so 100, 50, 60, 30 become 200, 100, 120, 60.
TEST(SetupControl, ScalesTheLayoutToTheAreaAtAnyDpi) {
    struct Case {
        int dpi;
        double fontPoints;
    };
    // A 1280 x 960 area on a 1280 x 960 screen: the design doubles. The font: 14.25 points at
    // 96 dpi is 28.5; at 120 dpi the same pixels need 22.8 points.
    for (const Case& c : {Case{96, 28.5}, Case{120, 22.8}}) {
        SCOPED_TRACE(c.dpi);
        HeadlessBackend backend(1280, 960, c.dpi, nullptr);
        EventLoop loop(backend);
        Form form(loop, "F");
        Label label(form, "L");
        label.font = FontSpec{"Arial", 14.25, false, 0};
        placeControl(label, 100, 50, 60, 30, c.dpi, c.dpi);
        EXPECT_DOUBLE_EQ(label.left, 100.0 * c.dpi / 96);  // as the platform reports it
        ScreenMetrics m = setupScreenMetrics(-1, -1, 1280, 960, c.dpi, c.dpi);
        setupControl(label, m, 238);
        EXPECT_DOUBLE_EQ(label.left, 200);
        EXPECT_DOUBLE_EQ(label.top, 100);
        EXPECT_DOUBLE_EQ(label.width, 120);
        EXPECT_DOUBLE_EQ(label.height, 60);
        EXPECT_NEAR(label.font.points, c.fontPoints, 1e-9);
        // The charset number passed to setupControl ends up on the font.
        EXPECT_EQ(label.font.charset, 238);
    }
}

// An 800 x 600 area on 1024 x 768 is offset by (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84,
// and 640 x 480 design units scale to the full 800 x 600.
TEST(SetupControl, CentresTheAreaOnALargerScreen) {
    HeadlessBackend backend(1024, 768, 96, nullptr);
    EventLoop loop(backend);
    Form form(loop, "F");
    Label label(form, "L");
    placeControl(label, 0, 0, 640, 480, 96, 96);
    setupControl(label, setupScreenMetrics(800, 600, 1024, 768, 96, 96), 0);
    EXPECT_DOUBLE_EQ(label.left, 112);
    EXPECT_DOUBLE_EQ(label.top, 84);
    EXPECT_DOUBLE_EQ(label.width, 800);
    EXPECT_DOUBLE_EQ(label.height, 600);
}

}  // namespace
}  // namespace peilrad
