#pragma once
// The state of the figure interpreter: the pen that the primitives move and the registers that
// a figure can store into and read back. It lives as long as the program; nothing clears the
// point slots or secColour between figures, so one figure can leave points for the next.

#include <array>
#include <string>

namespace peilrad {

struct FigureState {
    // --- pen ---------------------------------------------------------------------------
    double curX = 0.0;  // current point, surface pixels
    double curY = 0.0;
    double newX = 0.0;  // the point computed by the last stepPoint
    double newY = 0.0;
    double heading = 0.0;  // degrees, counter-clockwise, 0 = towards +x, 90 = up on the screen
    double segLen = 0.0;   // figure units
    double scaleX = 0.0;   // one figure unit is 0.25 * scaleX pixels across ...
    double scaleY = 0.0;   // ... and 0.25 * scaleY pixels down
    int penColour = 0;     // colour number of lines, pixels, arcs and fill borders
    double deg2rad = 0.0;
    std::array<std::string, 2> figStr{};  // callers store a figure here before they draw it
    int figNo = 0;                        // the slot of figStr being read
    int tokPos = 1;                       // 1-based position in figStr[figNo] of the next token

    // --- interpreter -------------------------------------------------------------------
    static constexpr int slotCount = 27;
    std::array<double, slotCount> ptX{};  // point slots 0..26
    std::array<double, slotCount> ptY{};
    int secColour = 0;      // secondary colour register, the dot colour of the scatter
    bool fillFlag = false;  // the caller's fill permission for the current figure
    double rotation = 0.0;  // degrees, the caller's rotation of the current figure
    double scale = 0.0;     // the caller's horizontal scale of the current figure
};

}  // namespace peilrad
