// The demo suite of demo/ must start in every language, exercise and level it offers.

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "run/startup.h"
#include "run/suite_fixture.h"

namespace peilrad {
namespace {

using testing::TempFolder;

struct NoScreen : StartScreen {
    bool paletteDevice() override { return false; }
    bool ntPlatform() override { return true; }
    int screenWidth() override { return 1024; }
    int screenHeight() override { return 768; }
    int dpiX() override { return 96; }
    int dpiY() override { return 96; }
    void showCancelMark() override {}
    void setupControls() override {}
    void setupFormFont() override {}
    void prepareStartScreen() override {}
};

std::string fill(std::string text, const std::string& name, const std::string& value) {
    std::string key = "{" + name + "}";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key))
        text.replace(at, key.size(), value);
    return text;
}

std::string folder(const std::filesystem::path& p) {
    return p.string() + "/";
}

TEST(DemoSuite, EveryLanguageExerciseAndLevelStarts) {
    const std::filesystem::path demo = std::filesystem::path(PEILRAD_SOURCE_DIR) / "demo";
    TempFolder run;
    std::string settings = testing::readBytes(demo / "settings/CVOR.template");
    for (auto [name, value] : {std::pair<std::string, std::string>{"area_width", "-1"},
                               {"area_height", "-1"},
                               {"screen_flags", "2048"},
                               {"probe_flags", "0"},
                               {"exercise_flags", "144"},
                               {"feedback_flags", "1"},
                               {"seed", "1"},
                               {"cancel_shift", "8"},
                               {"cancel_scan", "45"},
                               {"data", folder(demo / "data")},
                               {"texts", folder(demo / "texts")},
                               {"exchange", folder(run.root())},
                               {"sounds", folder(demo / "sounds")}})
        settings = fill(settings, name, value);
    for (const char* language : {"DE", "EN"}) {
        run.file("CVOR", fill(settings, "language", language));
        for (const char* task : {"lese1", "stel1"}) {
            for (int level = 1; level <= 4; ++level) {
                SCOPED_TRACE(std::string(language) + " " + task + " level " + std::to_string(level));
                Program p;
                p.services.oemToDisplay = [](std::string_view t) { return oemToUtf8(t, "850"); };
                NoScreen screen;
                StartupResult r =
                    runStartup(p, screen, testing::commandLine(task, level, 10, 3, folder(run.root())));
                ASSERT_TRUE(r.started) << testing::readBytes(run / "errwin.dat");
                EXPECT_EQ(p.task.readExercise, std::string(task) == "lese1");
                EXPECT_FALSE(p.texts.weiterCaption.empty());
                EXPECT_EQ(p.texts.continueKeyCodes, "13,107");
                EXPECT_FALSE(p.task.taskLines[8].empty());
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(run / "R.DAT"));
}

TEST(DemoSuite, GermanTextsKeepTheirUmlautsAndTheInstructionsTheirRules) {
    const std::filesystem::path texts = std::filesystem::path(PEILRAD_SOURCE_DIR) / "demo/texts";
    std::string prb = oemToUtf8(testing::readBytes(texts / "DE/prb"), "850");
    EXPECT_NE(prb.find("lösen"), std::string::npos);
    EXPECT_NE(prb.find("Übung"), std::string::npos);
    std::string task = oemToUtf8(testing::readBytes(texts / "DE/lese1"), "850");
    EXPECT_NE(task.find("Südosten"), std::string::npos);
    std::string instru = testing::readBytes(texts / "DE/instru");
    EXPECT_NE(instru.find("\r\n" + std::string(80, '\xcd') + "\r\n"), std::string::npos);
    EXPECT_NE(oemToUtf8(instru, "850").find("Größere"), std::string::npos);
    EXPECT_EQ(prb.find('\n'), prb.find("\r\n") + 1) << "CR LF line ends";
}

}  // namespace
}  // namespace peilrad
