/*
 * Checks that UTF-8 encoding and decoding undo each other, and that Windows-1252 codes and Unicode
 * characters map both ways through ansiCharOf and charCodeIn.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/events.h"

namespace peilrad {
namespace {

TEST(Utf8, EncodesWhatItDecodes) {
    const std::u32string texts[] = {U"", U"Nord", U"Süd-Ost ß", U"\u20AC\u009D\u2013", U"\U0001F9ED"};
    for (const std::u32string& t : texts)
        EXPECT_EQ(decodeUtf8(encodeUtf8(t)), t);
    EXPECT_EQ(encodeUtf8(U"ä€"), "\xC3\xA4\xE2\x82\xAC");
    // A lone surrogate and a value above U+10FFFF cannot be encoded, so both come out as U+FFFD,
    // the replacement character.
    EXPECT_EQ(encodeUtf8(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
    EXPECT_EQ(encodeUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

TEST(Utf8, Windows1252CodesAndCharactersRoundTrip) {
    // Each of the 256 codes must come back through charCodeIn unchanged, except the five that 1252
    // leaves unassigned.
    for (int code = 0; code < 256; ++code) {
        const char32_t c = ansiCharOf(code);
        EXPECT_EQ(charCodeIn(c, "1252"),
                  code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D
                      ? -1  // no character: the control character of that number
                      : code)
            << code;
    }
    EXPECT_EQ(ansiCharOf(65), U'A');
    EXPECT_EQ(ansiCharOf(0x80), U'\u20AC');
    EXPECT_EQ(ansiCharOf(0x9B), U'\u203A');
    EXPECT_EQ(ansiCharOf(0x8D), char32_t{0x8D});
    EXPECT_EQ(ansiCharOf(0xE1), U'á');
}

}  // namespace
}  // namespace peilrad
