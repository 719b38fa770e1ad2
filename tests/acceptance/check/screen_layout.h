#pragma once
// Where the program's controls are on an 800x600 screen (PEILRAD_SCREEN=800x600): the design
// space of 640x480 units fills it at 1.25 pixels a unit, so a control laid out at design
// (left, top, width, height) covers 1.25 times that in pixels. The screen states the tests wait
// for are told apart by the painted button faces, which have the system button-face colour.

#include <cstdint>

#include "acceptance/check/x_user.h"

namespace peilrad::acceptance::layout {

constexpr std::uint32_t buttonFace = 0xC0C0C0;

inline bool face(const Shot& s, Point p) {
    return s.at(p) == buttonFace;
}

// Start screen: the yes and no buttons of the offer (440,430 and 520,430; 60x30), the continue
// button (270,420; 100x30) and, on every form, the cancel mark (619,4; 16x14).
constexpr Point yesButton{587, 556};
constexpr Point startContinue{400, 543};
constexpr Point cancelMark{784, 14};
inline bool offerShown(const Shot& s) {
    return face(s, {555, 542}) && face(s, {655, 542});
}
inline bool startContinueShown(const Shot& s) {
    return face(s, {345, 532}) && !face(s, {555, 542});
}

// Read exercise: the list of eight names from design (480,100) down in rows of 36, the OK
// button (510,424; 60x25) and the continue button (570,424; 60x25).
inline Point listEntry(int k) {
    return {685, 147 + 45 * (k - 1)};
}
constexpr Point readContinue{750, 545};
inline bool readAnswerable(const Shot& s) {
    return face(s, {642, 535});
}
inline bool readFeedback(const Shot& s) {
    return !face(s, {642, 535}) && face(s, {717, 535});
}
// The selection frame's left edge runs down x = 600 beside row k only.
inline bool framed(const Shot& s, int k) {
    for (int row = 1; row <= 8; ++row) {
        const int y = 147 + 45 * (row - 1);
        const bool edge = s.at({600, y}) != s.at({595, y});
        if (edge != (row == k)) return false;
    }
    return true;
}

// Sample-phase screen: the two choices (150,420 and 330,420; 160x28) and the continue button
// (275,420; 110x30) under the instructions on a button-face background.
constexpr Point instrAgainChoice{287, 542};
constexpr Point startExerciseChoice{512, 542};
constexpr Point probeContinue{412, 543};
inline bool probeChoicesShown(const Shot& s) {
    return face(s, {193, 530}) && face(s, {418, 530}) && !face(s, {700, 400});
}
inline bool probeInstructionsShown(const Shot& s) {
    return face(s, {700, 400}) && !face(s, {400, 525});
}

// Set exercise: the back and forward buttons (450,264 and 530,264; 70x33), OK (450,320; 150x33),
// the continue button (488,422; 100x25); the compass area is design (0,100)-(440,479).
constexpr Point backButton{606, 350};
constexpr Point forwardButton{706, 350};
constexpr Point setOk{656, 420};
constexpr Point setContinue{672, 543};
inline bool setAnswerable(const Shot& s) {
    return face(s, {567, 335}) && face(s, {667, 335}) && face(s, {567, 405});
}
inline bool setFeedback(const Shot& s) {
    return !face(s, {567, 335}) && !face(s, {567, 405}) && face(s, {615, 533});
}
constexpr int compassLeft = 0, compassTop = 125, compassRight = 550, compassBottom = 599;

}  // namespace peilrad::acceptance::layout
