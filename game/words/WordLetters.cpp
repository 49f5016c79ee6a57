#include "game/words/WordLetters.h"

#include "game/words/TextRules.h"

namespace {

bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

// Spaces of other widths and characters that show nothing: a player cannot see them in the
// slots nor type them, and the answer check trims a no-break space at either end.
bool IsBlank(char32_t c) {
    return c == 0x00A0 || c == 0x00AD || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) || c == 0x202F || c == 0x205F ||
           c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

}  // namespace

std::vector<std::string> SplitLetters(std::string_view word) {
    std::vector<std::string> letters;
    const auto decoded = DecodeUtf8(word);
    if (!decoded) return letters;
    for (char32_t c : *decoded) {
        if (IsCombiningMark(c) && !letters.empty()) {
            AppendUtf8(letters.back(), c);
            continue;
        }
        letters.emplace_back();
        AppendUtf8(letters.back(), c);
    }
    return letters;
}

bool IsPlayableWord(std::string_view word) {
    const auto decoded = DecodeUtf8(word);
    if (!decoded || decoded->empty()) return false;
    for (char32_t c : *decoded)
        if (IsControl(c) || IsBlank(c) || c == U' ') return false;
    return true;
}
