#pragma once
// SDL's keys as the Windows virtual-key codes and modifier bits that the forms expect.

#include <SDL.h>

namespace peilrad {

// The virtual-key code of a key, or 0 for a key the program cannot tell apart. Letters are the
// upper-case letters, digits 48-57, keypad digits 96-105. The punctuation keys that the suite's
// key lists name go by the character the layout puts on the key (`sym`): "+" and "=" 187,
// "," 188, "-" 189, "." 190, wherever the key lies. The other punctuation keys are named by their
// position on a US keyboard; a key in the US position of one of those four that types another
// character (the German "ß" and dead acute) is 223, the code of a further punctuation key.
// With NumLock off the keypad's digit and point keys are the cursor keys they are labelled with.
enum class NumLock { On, Off };
int virtualKeyOf(SDL_Keycode sym, SDL_Scancode scancode, NumLock numLock = NumLock::On);

// keymod bits (1 Shift, 2 Ctrl, 4 Alt) of an SDL modifier state.
int modifierBitsOf(Uint16 mod);

}  // namespace peilrad
