/*
 * Turns SDL key events into the Windows virtual-key codes and modifier bits the forms expect.
 * virtualKeyOf tries its cases in a fixed order: the keypad with NumLock off, then contiguous
 * ranges of keycodes, then named keys, and last the key's position by scancode. modifierBitsOf
 * needs no state and can be called in any order.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/events.h"

namespace peilrad {

// The order of the checks decides the result. With NumLock off, SDLK_KP_3 gives cursorCodes[2] =
// 34 and returns before the keypad range further down. With NumLock on, the same key reaches that
// range and gives numpad0 + 1 + 2.
int virtualKeyOf(SDL_Keycode sym, SDL_Scancode scancode, NumLock numLock) {
    if (numLock == NumLock::Off) {
        // Without NumLock the keypad is the cursor block: End, Down, PgDn, Left, Clear, Right,
        // Home, Up, PgUp for 1 to 9, Insert for 0, Delete for the point.
        static constexpr int cursorCodes[] = {35, 40, 34, 37, 12, 39, 36, 38, 33};
        if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return cursorCodes[sym - SDLK_KP_1];
        if (sym == SDLK_KP_0) return 45;
        if (sym == SDLK_KP_PERIOD) return 46;
    }
    // These ranges rely on SDL's keycodes being contiguous for a to z, 0 to 9 and F1 to F12. For
    // example, SDLK_c gives 'A' + 2 = 'C'.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return vk::f1 + (sym - SDLK_F1);
    // The range covers only KP_1 to KP_9. SDLK_KP_0 lies outside it and gets vk::numpad0 from the
    // switch below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return vk::numpad0 + 1 + (sym - SDLK_KP_1);
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return vk::enter;
        case SDLK_ESCAPE:
            return vk::escape;
        case SDLK_BACKSPACE:
            return vk::back;
        case SDLK_TAB:
            return vk::tab;
        case SDLK_SPACE:
            return vk::space;
        case SDLK_DELETE:
            return vk::del;
        case SDLK_INSERT:
            return 45;
        case SDLK_HOME:
            return 36;
        case SDLK_END:
            return 35;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_LEFT:
            return vk::left;
        case SDLK_UP:
            return vk::up;
        case SDLK_RIGHT:
            return vk::right;
        case SDLK_DOWN:
            return vk::down;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return vk::shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return vk::control;
        case SDLK_LALT:
        case SDLK_RALT:
            return vk::menu;
        case SDLK_PAUSE:
            return 19;
        case SDLK_CAPSLOCK:
            return 20;
        case SDLK_NUMLOCKCLEAR:
            return 144;
        case SDLK_SCROLLLOCK:
            return 145;
        case SDLK_PRINTSCREEN:
            return 44;
        case SDLK_KP_0:
            return vk::numpad0;
        case SDLK_KP_MULTIPLY:
            return 106;
        case SDLK_KP_PLUS:
            return vk::add;
        case SDLK_KP_MINUS:
            return vk::subtract;
        case SDLK_KP_PERIOD:
            return 110;
        case SDLK_KP_DIVIDE:
            return 111;
        // Both characters give 187, so a layout whose key types "+" directly reports the same code
        // as the US "=" key.
        case SDLK_PLUS:
        case SDLK_EQUALS:
            return 187;
        case SDLK_COMMA:
            return 188;
        case SDLK_MINUS:
            return 189;
        case SDLK_PERIOD:
            return 190;
        default:
            break;
    }
    // A sym without the scancode bit is the character the layout puts on the key.
    const bool typesCharacter = sym != SDLK_UNKNOWN && (sym & SDLK_SCANCODE_MASK) == 0;
    // This is reached only when sym matched no case above, so the key's position decides. A German
    // "ß" on the US minus position has a character sym, so it gives 223. A key there whose sym
    // carries the scancode bit gives 189.
    switch (scancode) {
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_COMMA:
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_PERIOD:
            // Decision: another character here must not pass for "+", ",", "-" or "."; it gets
            // VK_OEM_8, the code Windows gives punctuation keys it has no other name for.
            if (typesCharacter) return 223;
            return scancode == SDL_SCANCODE_EQUALS  ? 187
                   : scancode == SDL_SCANCODE_COMMA ? 188
                   : scancode == SDL_SCANCODE_MINUS ? 189
                                                    : 190;
        case SDL_SCANCODE_SEMICOLON:
            return 186;
        case SDL_SCANCODE_SLASH:
            return 191;
        case SDL_SCANCODE_GRAVE:
            return 192;
        case SDL_SCANCODE_LEFTBRACKET:
            return 219;
        case SDL_SCANCODE_BACKSLASH:
            return 220;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 221;
        case SDL_SCANCODE_APOSTROPHE:
            return 222;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return 226;
        default:
            // Every other key gives 0, the value for a key the program cannot tell apart.
            return 0;
    }
}

// KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover both the left and the right key, so either side
// sets the bit. Every other modifier in mod, such as NumLock or Caps Lock, is dropped.
int modifierBitsOf(Uint16 mod) {
    int bits = 0;
    if (mod & KMOD_SHIFT) bits |= keymod::shift;
    if (mod & KMOD_CTRL) bits |= keymod::ctrl;
    if (mod & KMOD_ALT) bits |= keymod::alt;
    return bits;
}

}  // namespace peilrad
