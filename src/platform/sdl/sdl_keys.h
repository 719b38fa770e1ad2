#pragma once
// SDL's keys as the Windows virtual-key codes and modifier bits that the forms expect.

#include <SDL.h>

namespace peilrad {

// The virtual-key code of a key, or 0 for a key the program cannot tell apart. Letters are the
// upper-case letters, digits 48-57, keypad digits 96-105; punctuation keys are named by their
// position on a US keyboard.
int virtualKeyOf(SDL_Keycode sym, SDL_Scancode scancode);

// keymod bits (1 Shift, 2 Ctrl, 4 Alt) of an SDL modifier state.
int modifierBitsOf(Uint16 mod);

}  // namespace peilrad
