#include "platform/text_wrap.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/ttf_font_engine.h"

namespace peilrad {
namespace {

// A label shows a few lines of its caption; a caption of a megabyte is wrapped only that far.
TEST(TextWrap, StopsAfterTheLinesThatCanBeShown) {
    std::unique_ptr<FontEngine> fonts = makeTtfFontEngine();
    Surface s(200, 100, fonts.get());
    s.setFont({"Arial", 12, false, 0});
    std::string huge;
    while (huge.size() < 1000000)
        huge += "Wort Nord ";
    const auto all = wrapText(huge.substr(0, 200), s, 100);
    ASSERT_GE(all.size(), 4u);
    const auto three = wrapText(huge, s, 100, 3);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(three[i], all[i]) << i;
    EXPECT_EQ(wrapText("eins\nzwei\ndrei", s, 100, 2), (std::vector<std::string>{"eins", "zwei"}));
}

}  // namespace
}  // namespace peilrad
