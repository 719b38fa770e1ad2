#pragma once
// The compass state shared by the dial, the needle, the housing figure and the exercises. The
// dial and housing centres and the mode flags (figureOverDial, figureFillFlag, noRotation,
// needleSwing) come from the task file and live in TaskDefinition.

#include <array>
#include <cstdint>
#include <numbers>

namespace peilrad {

struct NeedlePoint {
    std::int16_t x = 0;  // screen pixels
    std::int16_t y = 0;
    friend bool operator==(const NeedlePoint&, const NeedlePoint&) = default;
};

struct CompassState {
    // Design units; set at start-up and never changed.
    std::int16_t dialRadius = 60;
    std::int16_t needleHalfLength = 50;  // centre to either tip
    std::int16_t needleHalfWidth = 6;    // centre to either side corner
    double needleSideAngle = std::numbers::pi / 2;

    // Radians, counter-clockwise on the screen with 0 pointing right.
    double needleBaseAngle = 0.0;              // where the needle is to settle; the exercise sets it
    double needleDrawnAngle = 0.0;             // where DrawNeedle draws; the swing sets it
    bool needleNotDrawn = true;                // until the first DrawNeedle of the run
    std::array<NeedlePoint, 4> savedNeedle{};  // corners A, B, D, C of the needle last drawn

    // Degrees, counter-clockwise from the right.
    std::int16_t compassRotation = 0;   // 0..359, applied to needle and housing alike
    std::int16_t housingDirection = 0;  // DrawHousing brings it into 0..359
    std::int16_t housingColour = 9;     // colour number of the housing figure
};

}  // namespace peilrad
