// SDL's keys as Windows virtual-key codes, without a window.

#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace peilrad {
namespace {

TEST(SdlKeys, MapToWindowsVirtualKeyCodes) {
    // One key press as SDL reports it, keycode and physical scancode, with the code virtualKeyOf
    // must give for it.
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int code;
    };
    // The same keycode at different scancodes gives the same code (SDLK_PLUS at EQUALS and at
    // RIGHTBRACKET both give 187), while SDLK_RIGHTBRACKET at RIGHTBRACKET gives 221; Return and
    // keypad Enter share 13, and SDLK_MENU is expected to give 0.
    for (Case c : {Case{SDLK_a, SDL_SCANCODE_A, 65},
                   Case{SDLK_z, SDL_SCANCODE_Z, 90},
                   Case{SDLK_0, SDL_SCANCODE_0, 48},
                   Case{SDLK_9, SDL_SCANCODE_9, 57},
                   Case{SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
                   Case{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
                   Case{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
                   Case{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
                   Case{SDLK_TAB, SDL_SCANCODE_TAB, 9},
                   Case{SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
                   Case{SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
                   Case{SDLK_UP, SDL_SCANCODE_UP, 38},
                   Case{SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
                   Case{SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
                   Case{SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
                   Case{SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
                   Case{SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
                   Case{SDLK_KP_7, SDL_SCANCODE_KP_7, 103},
                   Case{SDLK_F1, SDL_SCANCODE_F1, 112},
                   Case{SDLK_F12, SDL_SCANCODE_F12, 123},
                   Case{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
                   Case{SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
                   Case{SDLK_LALT, SDL_SCANCODE_LALT, 18},
                   Case{SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
                   Case{SDLK_PLUS, SDL_SCANCODE_EQUALS, 187},
                   Case{SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
                   Case{SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},      // US: = and + share a key
                   Case{SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET, 187},  // German +
                   Case{SDLK_MINUS, SDL_SCANCODE_SLASH, 189},        // German -
                   Case{SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
                   Case{0xE4, SDL_SCANCODE_APOSTROPHE, 222},  // the key right of L, whatever it types
                   Case{SDLK_MENU, SDL_SCANCODE_MENU, 0}}) {
        // The key's SDL name is streamed into the failure message, so a failing case names its
        // key.
        EXPECT_EQ(virtualKeyOf(c.sym, c.scancode), c.code) << SDL_GetKeyName(c.sym);
    }
}

// The keys that continue-key lists name go by their character, wherever the layout puts them;
// the other punctuation keys by their US position.
TEST(SdlKeys, PunctuationByCharacterThenByPosition) {
    // Like the first test's case, with a label naming the layout and key, since several cases
    // share a keycode or a scancode.
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int code;
        const char* key;
    };
    // Traced: '-' at SLASH gives 189, as '-' at MINUS does, so the character wins over the place;
    // SDLK_UNKNOWN at MINUS has no character and falls back to the position's 189; keypad + keeps
    // 107 and is not taken as the punctuation '+'.
    for (Case c : {Case{'=', SDL_SCANCODE_EQUALS, 187, "US = +"},
                   Case{'-', SDL_SCANCODE_MINUS, 189, "US - _"},
                   Case{',', SDL_SCANCODE_COMMA, 188, "US , <"},
                   Case{'.', SDL_SCANCODE_PERIOD, 190, "US . >"},
                   Case{'/', SDL_SCANCODE_SLASH, 191, "US / ?"},
                   Case{';', SDL_SCANCODE_SEMICOLON, 186, "US ; :"},
                   Case{'+', SDL_SCANCODE_RIGHTBRACKET, 187, "German + * ~"},
                   Case{'-', SDL_SCANCODE_SLASH, 189, "German - _"},
                   Case{',', SDL_SCANCODE_COMMA, 188, "German , ;"},
                   Case{'.', SDL_SCANCODE_PERIOD, 190, "German . :"},
                   Case{0xDF, SDL_SCANCODE_MINUS, 223, "German ß ?"},
                   Case{0x301, SDL_SCANCODE_EQUALS, 223, "German dead acute"},
                   Case{0xFC, SDL_SCANCODE_LEFTBRACKET, 219, "German ü"},
                   Case{0xE4, SDL_SCANCODE_APOSTROPHE, 222, "German ä"},
                   Case{'#', SDL_SCANCODE_BACKSLASH, 220, "German # '"},
                   Case{'<', SDL_SCANCODE_NONUSBACKSLASH, 226, "German < >"},
                   Case{',', SDL_SCANCODE_M, 188, "French , ?"},
                   Case{';', SDL_SCANCODE_COMMA, 223, "French ; ."},
                   Case{'=', SDL_SCANCODE_EQUALS, 187, "French = +"},
                   Case{SDLK_UNKNOWN, SDL_SCANCODE_MINUS, 189, "no character: the position decides"},
                   Case{SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107, "keypad +"}}) {
        // The label, not SDL's key name, goes into the message, as several cases share one
        // keycode.
        EXPECT_EQ(virtualKeyOf(c.sym, c.scancode), c.code) << c.key;
    }
}

// With NumLock on, keypad digits and the keypad period give codes of their own; with it off they
// give the codes the first test expects for the arrows (37 to 40) and Delete (46). Keypad 5 gives
// 12 without NumLock, and Enter and plus are the same either way.
TEST(SdlKeys, KeypadIsTheCursorBlockWithoutNumLock) {
    struct Case {
        SDL_Keycode sym;
        int withNumLock;
        int withoutNumLock;
    };
    for (Case c : {Case{SDLK_KP_4, 100, 37}, Case{SDLK_KP_8, 104, 38}, Case{SDLK_KP_6, 102, 39},
                   Case{SDLK_KP_2, 98, 40}, Case{SDLK_KP_7, 103, 36}, Case{SDLK_KP_1, 97, 35},
                   Case{SDLK_KP_9, 105, 33}, Case{SDLK_KP_3, 99, 34}, Case{SDLK_KP_5, 101, 12},
                   Case{SDLK_KP_0, 96, 45}, Case{SDLK_KP_PERIOD, 110, 46}, Case{SDLK_KP_ENTER, 13, 13},
                   Case{SDLK_KP_PLUS, 107, 107}}) {
        // The scancode is looked up from the keycode, so each case needs only the keycode.
        const SDL_Scancode sc = SDL_GetScancodeFromKey(c.sym);
        EXPECT_EQ(virtualKeyOf(c.sym, sc, NumLock::On), c.withNumLock) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(virtualKeyOf(c.sym, sc, NumLock::Off), c.withoutNumLock) << SDL_GetKeyName(c.sym);
    }
}

// Right Shift alone gives 1 and left Ctrl with left Alt gives 6; in the last case left Shift with
// right Ctrl and right Alt give 7, so left and right sides count alike and NumLock and CapsLock
// add nothing.
TEST(SdlKeys, ModifierBits) {
    EXPECT_EQ(modifierBitsOf(KMOD_NONE), 0);
    EXPECT_EQ(modifierBitsOf(KMOD_RSHIFT), 1);
    EXPECT_EQ(modifierBitsOf(KMOD_LCTRL | KMOD_LALT), 6);
    EXPECT_EQ(modifierBitsOf(KMOD_LSHIFT | KMOD_RCTRL | KMOD_RALT | KMOD_NUM | KMOD_CAPS), 7);
}

}  // namespace
}  // namespace peilrad
