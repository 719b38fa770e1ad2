// The suite's OEM texts as UTF-8, and the environment settings of the backends.

#include "platform/codepage.h"

#include <gtest/gtest.h>

#include "platform/environment.h"

namespace peilrad {
namespace {

TEST(OemToUtf8, ConvertsTheGermanLettersOfCodePage850) {
    // 0x84 ä, 0x94 ö, 0x81 ü, 0x8E Ä, 0xE1 ß, 0x9B ø in code page 850.
    EXPECT_EQ(oemToUtf8("Gr\xE1\x65 \x84\x94\x81\x8E \x9B"),
              "Gr\xC3\x9F"
              "e \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84 \xC3\xB8");
    EXPECT_EQ(oemToUtf8("plain, \"quoted\"\r\n"), "plain, \"quoted\"\r\n");
    EXPECT_EQ(oemToUtf8(""), "");
}

TEST(OemToUtf8, AFixedCodePageComesFromTheEnvironment) {
    Environment env;
    EXPECT_EQ(fixedOemCodePage(env), std::nullopt);
    env.vars["PEILRAD_OEM_CODEPAGE"] = "437";
    EXPECT_EQ(fixedOemCodePage(env), "437");
    // 0x9B is the cent sign in code page 437 and ø in 850.
    EXPECT_EQ(oemToUtf8("\x9B", "437"), "\xC2\xA2");
    EXPECT_EQ(oemToUtf8("\x9B", "IBM437"), "\xC2\xA2");
    EXPECT_THROW(oemToUtf8("x", "no-such-page"), std::runtime_error);
}

// The character set's number picks the OEM page, and the OEM page its Windows page; the same
// letter goes through both: ł is 0x88 in 852 and 0xB3 in 1250, Ж 0x86 in 866 and 0xC6 in 1251.
TEST(CodePages, TheLanguagesPages) {
    struct Case {
        int charsetNo;
        const char* oem;
        const char* ansi;
        const char* oemBytes;
        const char* utf8;
        const char* ansiBytes;
    };
    const Case cases[] = {
        {0, "850", "1252", "\x81", "ü", "\xFC"},
        {1, "850", "1252", "\x81", "ü", "\xFC"},
        {238, "852", "1250", "\x88", "ł", "\xB3"},
        {204, "866", "1251", "\x86", "Ж", "\xC6"},
        {161, "737", "1253", "\x80", "Α", "\xC1"},
        {162, "857", "1254", "\x9E", "Ş", "\xDE"},
        {186, "775", "1257", "\xD0", "ą", "\xE0"},
        {222, "850", "1252", "\x81", "ü", "\xFC"},  // a set without a page of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charsetNo);
        EXPECT_EQ(oemCodePageOfCharset(c.charsetNo), c.oem);
        EXPECT_EQ(ansiCodePageOf(c.oem), c.ansi);
        EXPECT_EQ(oemToUtf8(c.oemBytes, c.oem), c.utf8);
        EXPECT_EQ(utf8ToCodePage(c.utf8, c.ansi), c.ansiBytes);
    }
    EXPECT_EQ(ansiCodePageOf("CP866"), "1251");
    EXPECT_EQ(ansiCodePageOf("ibm852"), "1250");
    EXPECT_EQ(ansiCodePageOf("437"), "1252");
    EXPECT_EQ(ansiCodePageOf("KOI8-R"), "1252");
}

TEST(CodePages, Utf8ToAWindowsPage) {
    EXPECT_EQ(utf8ToCodePage("Überlauf, Größe", "1252"),
              "\xDC"
              "berlauf, Gr\xF6\xDF"
              "e");
    // A letter the page lacks becomes "?", one for each letter whatever its length.
    EXPECT_EQ(utf8ToCodePage("łódź Ж €", "1252"),
              "?\xF3"
              "d? ? \x80");
    // Bytes that are no UTF-8 came from the suite's files as they stand and pass unchanged.
    EXPECT_EQ(utf8ToCodePage("a\xFC"
                             "b\xC3",
                             "1252"),
              "a\xFC"
              "b\xC3");
    EXPECT_EQ(utf8ToCodePage("", "1250"), "");
    EXPECT_THROW(utf8ToCodePage("x", "no-such-page"), std::runtime_error);
}

TEST(CodePages, TypedCharacterInAWindowsPage) {
    struct Case {
        char32_t c;
        const char* page;
        int code;
    };
    const Case cases[] = {
        {U'a', "1252", 97},          {U'\r', "1252", 13}, {U'ä', "1252", 228}, {U'€', "1252", 128},
        {U'ÿ', "1252", 255},         {U'и', "1251", 232}, {U'с', "1251", 241}, {U'€', "1251", 136},
        {U'ś', "1250", 156},         {U'ł', "1250", 179}, {U'ż', "1250", 191}, {U'a', "1251", 97},
        {U'и', "1252", -1},          {U'ä', "1251", -1},  {U'ł', "1252", -1},  {char32_t{0x81}, "1252", -1},
        {U'\U0001F9ED', "1252", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(charCodeIn(c.c, c.page), c.code) << c.page << " U+" << std::hex << static_cast<int>(c.c);
    EXPECT_THROW(charCodeIn(U'ä', "no-such-page"), std::runtime_error);
}

TEST(EnvironmentSettings, ScreenSizeAndDpi) {
    struct Case {
        const char* text;
        std::optional<ScreenSize> size;
    };
    for (Case c :
         {Case{"1024x768", ScreenSize{1024, 768}}, Case{"640X480", ScreenSize{640, 480}}, Case{"1024", {}},
          Case{"0x10", {}}, Case{"10x", {}}, Case{"axb", {}}, Case{"10x20x", {}}}) {
        EXPECT_EQ(parseScreenSize(c.text), c.size) << c.text;
    }
    Environment env;
    EXPECT_EQ(screenSizeFrom(env), std::nullopt);
    EXPECT_EQ(dpiFrom(env), 96);
    env.vars["PEILRAD_SCREEN"] = "800x";
    EXPECT_THROW(screenSizeFrom(env), std::runtime_error);
    env.vars["PEILRAD_DPI"] = "120";
    EXPECT_EQ(dpiFrom(env), 120);
    env.vars["PEILRAD_DPI"] = "-5";
    EXPECT_THROW(dpiFrom(env), std::runtime_error);
}

}  // namespace
}  // namespace peilrad
