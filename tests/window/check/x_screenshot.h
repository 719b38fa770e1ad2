#pragma once
// What the X server shows, read back from the root window. Kept apart from the test because
// Xlib's macros clash with GoogleTest's names.

#include <cstdint>
#include <vector>

// 0x00RRGGBB pixels of the top left w x h of the screen of `display` (null: $DISPLAY); empty
// when that fails.
std::vector<std::uint32_t> grabScreen(int w, int h, const char* display = nullptr);
