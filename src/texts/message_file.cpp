/*
 * Reads the 78 items in file order into a 1-based array, the first ten as whole lines and the rest
 * as fields, and passes every item except 43, 44 and 74 through toDisplay. It then copies the
 * items the forms use into ExerciseTexts and takes yesKey and noKey from the first letters of the
 * yes and no texts.
 */
#include "texts/message_file.h"

#include <array>

namespace peilrad {

std::string firstLetterUpper(std::string_view text) {
    if (text.empty()) return {};
    auto c0 = static_cast<unsigned char>(text[0]);
    if (c0 < 0x80)
        return std::string(1, c0 >= 'a' && c0 <= 'z' ? static_cast<char>(c0 - 32) : static_cast<char>(c0));
    // The lead byte gives the UTF-8 sequence length. A stray continuation byte (0x80..0xBF) counts
    // as one byte, and substr clips the length when the text is shorter.
    std::size_t len = c0 >= 0xF0 ? 4 : c0 >= 0xE0 ? 3 : c0 >= 0xC0 ? 2 : 1;
    std::string first(text.substr(0, len));
    // U+00E0..U+00FE (except the division sign) have their capitals 0x20 below: ä -> Ä.
    if (first.size() == 2 && c0 == 0xC3) {
        auto c1 = static_cast<unsigned char>(first[1]);
        if (c1 >= 0xA0 && c1 <= 0xBE && c1 != 0xB7) first[1] = static_cast<char>(c1 - 0x20);
    }
    return first;
}

void readMessageFile(TextFileReader& file, const TextConversion& toDisplay, ExerciseTexts& texts) {
    std::array<std::string, messageItemCount + 1> item{};  // 1-based
    for (int i = 1; i <= messageItemCount; ++i) {
        std::string raw = i <= 10 ? file.readLine() : file.readField();
        bool keepBytes = i == 43 || i == 44 || i == 74;  // key codes and numbers, not display text
        // An empty toDisplay leaves every item as read.
        item[static_cast<std::size_t>(i)] = keepBytes || !toDisplay ? raw : toDisplay(raw);
    }
    texts.sampleTitle = item[1];
    texts.offerQuestion = item[2];
    texts.yesText = item[3];
    texts.noText = item[4];
    texts.sampleEndText = item[5];
    texts.rightText = item[6];
    texts.weiterCaption = item[73];
    texts.continueKeyCodes = item[74];
    texts.instrAgainText = item[77];
    texts.startExerciseText = item[78];
    texts.yesKey = firstLetterUpper(texts.yesText);
    texts.noKey = firstLetterUpper(texts.noText);
}

}  // namespace peilrad
