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

TEST(OemToUtf8, TheCodePageComesFromTheEnvironment) {
    Environment env;
    EXPECT_EQ(oemCodePage(env), "850");
    env.vars["PEILRAD_OEM_CODEPAGE"] = "437";
    EXPECT_EQ(oemCodePage(env), "437");
    // 0x9B is the cent sign in code page 437 and ø in 850.
    EXPECT_EQ(oemToUtf8("\x9B", oemCodePage(env)), "\xC2\xA2");
    EXPECT_THROW(oemToUtf8("x", "no-such-page"), std::runtime_error);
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
