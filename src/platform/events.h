#pragma once
// Input as the forms see it: Windows virtual-key codes, the Shift/Ctrl/Alt bit set, mouse
// buttons as bits, and the arrival stamp of every event.

#include <cstdint>
#include <string>

namespace peilrad {

// Modifier bits of key and mouse events.
namespace keymod {
inline constexpr int shift = 1;
inline constexpr int ctrl = 2;
inline constexpr int alt = 4;
}  // namespace keymod

// Mouse buttons, as bits.
namespace mousebutton {
inline constexpr int left = 1;
inline constexpr int right = 2;
inline constexpr int middle = 4;
}  // namespace mousebutton

// The virtual-key codes the program tests by number.
namespace vk {
inline constexpr int back = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int shift = 16;
inline constexpr int control = 17;
inline constexpr int menu = 18;  // Alt
inline constexpr int escape = 27;
inline constexpr int space = 32;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int del = 46;
inline constexpr int numpad0 = 96;
inline constexpr int add = 107;  // keypad +
inline constexpr int subtract = 109;
inline constexpr int f1 = 112;
}  // namespace vk

// Something the user or the window system did, as a backend reports it.
struct InputEvent {
    enum class Kind {
        KeyDown,  // code = virtual-key code, mods = modifier bits
        KeyUp,
        KeyPress,   // code = the typed character's Unicode code point; the loop hands the form
                    // its byte in the typing code page (EventLoop::setAnsiCodePage)
        MouseDown,  // button, x, y, mods, newClick
        MouseUp,
        Close,  // the window manager (or the end of a headless script) asks to close; code =
                // the stop signal that asked instead, if one did
    };
    Kind kind = Kind::KeyDown;
    int code = 0;
    int mods = 0;
    int button = mousebutton::left;
    // A press that must not pair with the one before into a double click, whatever its time
    // and place: a script's single click. Otherwise the event loop alone decides from the
    // presses' places and arrival stamps.
    bool newClick = false;
    double x = 0.0;
    double y = 0.0;
    // Clock reading (nanoseconds of the backend's clock) when the event arrived, which may be
    // long before it is handled.
    std::int64_t stamp = 0;
};

// The character code that Windows sends with a key-down, for the keys that type a control
// character: Enter 13, Esc 27, Backspace 8, Tab 9, Ctrl+letter 1..26. 0 when the key types none
// of these (printable characters come from the keyboard layout, not from here).
int controlCharFor(int keyCode, int mods);

// The Unicode character of a Windows-1252 code 0..255. The five codes that hold no character
// stand for the control character of the same number, as Windows converts them.
char32_t ansiCharOf(int code);

}  // namespace peilrad
