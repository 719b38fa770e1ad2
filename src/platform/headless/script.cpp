/*
 * Turns the text of a headless script into ScriptCommand values. Each line is trimmed, blank lines
 * and '#' lines are skipped, and the first word picks the command. The remaining words are checked
 * for count and range, and any problem is raised as a ScriptError that names the line. type and
 * shot keep their text with its inner blanks, while the other commands are split into words.
 * loadScript reads a whole file and puts its name in front of any error.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/clock.h"

namespace peilrad {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Trailing CRs go too, so a script saved with CRLF line ends parses the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        s = trim(s);
        if (s.empty()) return out;
        auto end = s.find_first_of(" \t");
        out.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return out;
        // Leaves the separator in place; the trim at the top of the loop removes it along with any
        // blanks after it.
        s.remove_prefix(end);
    }
}

[[noreturn]] void fail(int line, const std::string& what) {
    throw ScriptError("script line " + std::to_string(line) + ": " + what);
}

int wholeNumber(std::string_view s, int line, int lo, int hi, const char* what) {
    int v = 0;
    // The check on end rejects trailing text, so "12x" fails, as does any value outside lo..hi.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) {
        fail(line, std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", not \"" + std::string(s) + "\"");
    }
    return v;
}

double realNumber(std::string_view s, int line, const char* what, double hi) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // NaN, infinity and negatives are rejected along with values above hi.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0 || v > hi) {
        fail(line, std::string(what) + " must be a number from 0 to " +
                       std::to_string(static_cast<long long>(hi)) + ", not \"" + std::string(s) + "\"");
    }
    return v;
}

// A wait in nanoseconds must fit the virtual clock many times over; no script needs more than a
// day at once.
constexpr double longestWait = 86400;
// Far beyond any screen, and still exact as a pixel position.
constexpr double largestCoordinate = 1e6;

// Cuts a trailing " # comment".
std::string_view withoutComment(std::string_view s) {
    // Starts at 1 because a '#' needs a blank before it. A '#' glued to a word, as in "a#b", is
    // kept.
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '#' && (s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
    }
    return s;
}

}  // namespace

std::vector<ScriptCommand> parseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNo = 0;
    std::size_t pos = 0;
    // The <= lets a text that ends in '\n' yield a last empty line, and an empty text yield one
    // empty line; both are skipped.
    while (pos <= text.size()) {
        auto nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Set past the end when no newline follows, which ends the loop after this line.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;

        ScriptCommand c;
        c.line = lineNo;
        auto firstEnd = line.find_first_of(" \t");
        std::string_view verb = line.substr(0, firstEnd);
        // type is handled before comments are cut, so "type a # b" types all of "a # b".
        if (verb == "type") {
            c.kind = ScriptCommand::Kind::Type;
            // The text keeps its blanks, apart from the one that separates it from the verb.
            std::string_view rest =
                firstEnd == std::string_view::npos ? std::string_view{} : line.substr(firstEnd + 1);
            if (rest.empty()) fail(lineNo, "type needs a text");
            c.text = std::string(rest);
            commands.push_back(std::move(c));
            continue;
        }
        auto args = words(withoutComment(line));
        // Only CRs and blanks before a comment: a comment line, though its first byte is no blank.
        if (args.empty()) continue;
        // Drops the verb, so args holds only the arguments.
        args.erase(args.begin());
        auto need = [&](std::size_t lo, std::size_t hi) {
            if (args.size() < lo || args.size() > hi)
                fail(lineNo, "wrong number of arguments for " + std::string(verb));
        };
        if (verb == "key") {
            need(1, 2);
            c.kind = ScriptCommand::Kind::Key;
            // Key codes run from 1 to 254 and the modifier bits from 0 to 7, which fit in three
            // bits; a missing modifier means none.
            c.code = wholeNumber(args[0], lineNo, 1, 254, "a key code");
            c.mods = args.size() > 1 ? wholeNumber(args[1], lineNo, 0, 7, "the modifier bits") : 0;
        } else if (verb == "click" || verb == "press" || verb == "release" || verb == "dblclick") {
            // The control name must be a single word, so "click OK now" is an error.
            need(1, 1);
            c.kind = verb == "click"     ? ScriptCommand::Kind::Click
                     : verb == "press"   ? ScriptCommand::Kind::Press
                     : verb == "release" ? ScriptCommand::Kind::Release
                                         : ScriptCommand::Kind::DblClick;
            c.text = std::string(args[0]);
        } else if (verb == "mouse") {
            need(3, 3);
            if (args[0] == "down") {
                c.kind = ScriptCommand::Kind::MouseDown;
            } else if (args[0] == "up") {
                c.kind = ScriptCommand::Kind::MouseUp;
            } else if (args[0] == "dblclick") {
                c.kind = ScriptCommand::Kind::MouseDblClick;
            } else {
                fail(lineNo, "mouse takes down, up or dblclick, not \"" + std::string(args[0]) + "\"");
            }
            // Coordinates may have fractions and reach the mouse events unrounded.
            c.x = realNumber(args[1], lineNo, "X", largestCoordinate);
            c.y = realNumber(args[2], lineNo, "Y", largestCoordinate);
        } else if (verb == "wait") {
            need(1, 1);
            c.kind = ScriptCommand::Kind::Wait;
            // "wait 1.5" waits 1.5 s; the 86400 cap keeps the nanosecond count far inside 64 bits.
            c.waitNs = secondsToNs(realNumber(args[0], lineNo, "the time", longestWait));
        } else if (verb == "shot") {
            // Checked on words, but the name is then taken from the raw line, so blanks inside it
            // survive: "shot my shot.png" saves to "my shot.png".
            if (args.empty()) fail(lineNo, "shot needs a file name");
            c.kind = ScriptCommand::Kind::Shot;
            // A non-empty args means a blank follows the verb, so firstEnd is a real position
            // here.
            c.text = std::string(trim(withoutComment(line.substr(firstEnd))));  // may contain blanks
        } else {
            fail(lineNo, "unknown command \"" + std::string(verb) + "\"");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

std::vector<ScriptCommand> loadScript(const std::filesystem::path& file) {
    // Read as binary so that line ends reach the parser unchanged and trim removes any CR.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError("cannot read the script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parseScript(text.str());
    } catch (const ScriptError& e) {
        throw ScriptError(file.string() + ": " + e.what());
    }
}

}  // namespace peilrad
