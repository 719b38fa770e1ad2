#pragma once
// The input script of the headless backend, one command a line:
//
//   key CODE [MODS]              key down and up (virtual-key code; MODS 1 Shift 2 Ctrl 4 Alt)
//   type TEXT                    one key-press a character; TEXT runs to the end of the line
//   click NAME                   press and release in the centre of the visible control NAME
//   press NAME | release NAME    mouse down or up there
//   dblclick NAME                a double click there
//   mouse down|up|dblclick X Y   the same at a screen pixel (X and Y 0 to 1000000)
//   wait SECONDS                 let the virtual clock run, firing timers in time order
//                                (SECONDS 0 to 86400)
//   shot FILE                    save the composed screen as PNG
//
// A line whose first non-blank character is "#" is a comment, and so is the rest of any line
// after a blank and "#", except in the text of `type`.
//
// As on Windows, `key` with Enter, Esc, Backspace, Tab or Ctrl+letter also types that key's
// control character between down and up; other keys type nothing (that is what `type` is for).
// No modifier key events of their own are sent. Only `dblclick` makes a double click: two
// `click`s in a row are two single clicks, although they arrive at the same virtual moment.
//
// The program's message box takes all input while it is open: `key 13` (or 27, 32) or
// `click MessageBoxOK` confirms it, and so does the end of the script.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace peilrad {

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

struct ScriptCommand {
    enum class Kind {
        Key,
        Type,
        Click,
        Press,
        Release,
        DblClick,
        MouseDown,
        MouseUp,
        MouseDblClick,
        Wait,
        Shot
    };
    Kind kind = Kind::Key;
    int line = 0;
    int code = 0;      // key
    int mods = 0;      // key
    std::string text;  // type: the text; click, press, release, dblclick: the control; shot: the file
    double x = 0.0;    // mouse
    double y = 0.0;
    std::int64_t waitNs = 0;
};

// Throws ScriptError naming the line for an unknown command or a malformed argument.
std::vector<ScriptCommand> parseScript(std::string_view text);
// Throws ScriptError when the file cannot be read or does not parse.
std::vector<ScriptCommand> loadScript(const std::filesystem::path& file);

}  // namespace peilrad
