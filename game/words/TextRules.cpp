/*
 * Decodes, encodes, upper-cases and compares UTF-8 text by code point, with special care for
 * Turkish letters. One strict decoder serves both the functions that reject malformed text and the
 * lossy one that puts a replacement in its place. Upper-casing decodes, maps each code point,
 * joins a capital with a following combining mark, then encodes again. Answer checking builds on
 * all of this: trim, validate, upper-case both sides and compare bytes.
 */
#include "game/words/TextRules.h"

namespace {

// Continuation bytes have the form 10xxxxxx, so only the top two bits are tested.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one sequence at `i`; on success returns the code point and advances `i`.
std::optional<char32_t> DecodeOne(std::string_view text, std::size_t& i) {
    // The caller must make sure that `i` is inside the text; there is no check for the end here.
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t length;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong below U+0800
        if (b0 == 0xED) hi = 0x9F;  // UTF-16 surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong below U+10000
        if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        return std::nullopt;  // continuation byte, C0/C1 overlong lead, or F5..FF
    }
    // A sequence cut off by the end of the text is malformed; this test also keeps the reads below
    // in bounds.
    if (i + length > text.size()) return std::nullopt;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    if (b1 < lo || b1 > hi) return std::nullopt;
    // Each further byte adds six bits. For Ç, bytes C3 87: C3 leaves 3, shifted to 0xC0, and 87
    // adds 7, giving U+00C7.
    cp = (cp << 6) | (b1 & 0x3F);
    for (std::size_t k = 2; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(b)) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Advancing only now leaves `i` untouched on every failure, which the lossy decoder needs to
    // step over a single byte.
    i += length;
    return cp;
}

// Pairs a capital with the combining mark that, after it, spells a Turkish letter.
char32_t Compose(char32_t base, char32_t mark) {
    // Zero means the two do not join. Only capitals are listed as bases, so the caller must
    // upper-case before it composes.
    switch (mark) {
        // İ already has its dot: text lower-cased without Turkish rules writes it i + U+0307.
        case 0x0307: return base == U'I' || base == U'İ' ? U'İ' : 0;
        case 0x0327: return base == U'C' ? U'Ç' : base == U'S' ? U'Ş' : 0;
        case 0x0306: return base == U'G' ? U'Ğ' : 0;
        case 0x0308: return base == U'O' ? U'Ö' : base == U'U' ? U'Ü' : 0;
        default: return 0;
    }
}

}  // namespace

// All or nothing: one malformed sequence discards the whole result, while empty text gives an
// empty string, not nullopt.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto cp = DecodeOne(text, i);
        if (!cp) return std::nullopt;
        out.push_back(*cp);
    }
    return out;
}

std::u32string DecodeUtf8Lossy(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const auto cp = DecodeOne(text, i)) {
            out.push_back(*cp);
        } else {
            // One replacement per undecodable byte, then decoding resumes at the next: a lone E2
            // 82 gives two, and C3 followed by "A" gives one and keeps the A.
            out.push_back(kReplacementCharacter);
            ++i;
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (!DecodeOne(text, i)) return false;
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past the Unicode range have no valid UTF-8 form, so they are replaced
    // and the output stays decodable.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // For İ, U+0130: the upper bits give 4, so C4, and the lower six give 0x30, so B0.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

char32_t ToUpper(char32_t c, WordLanguage language) {
    if (c >= U'a' && c <= U'z') {
        // Turkish pairs i with İ and ı with I, so only this letter needs the language.
        if (c == U'i' && language == WordLanguage::Turkish) return U'İ';
        return c - 0x20;
    }
    // Capitals, digits and signs stay as they are, and so does ß (U+00DF), which has no single
    // capital in this range.
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;  // à..þ, but not the division sign
    if (c == 0xFF) return 0x178;                     // ÿ
    // Must come before the pair rule below, which would turn the odd U+0131 into U+0130, İ.
    if (c == 0x131) return U'I';                     // dotless ı
    // Latin Extended-A keeps capital and small letter side by side; which of the pair
    // comes first flips at U+0138 and again at U+0149.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Here the capital is the odd one: ł, U+0142, becomes Ł, U+0141. Code points in neither range
    // fall through unchanged.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;
}

std::string ToUpper(std::string_view text, WordLanguage language) {
    const std::u32string decoded = DecodeUtf8Lossy(text);
    std::u32string upper;
    upper.reserve(decoded.size());
    for (char32_t c : decoded) {
        // The mark is compared with the last letter already written, so c + U+0327 becomes C, then
        // Ç, and equals a precomposed ç after upper-casing.
        const char32_t u = ToUpper(c, language);
        if (!upper.empty())
            if (const char32_t joined = Compose(upper.back(), u)) {
                upper.back() = joined;
                // The mark is now part of the letter before it and must not be written as well.
                continue;
            }
        upper.push_back(u);
    }
    return EncodeUtf8(upper);
}

// Counts before any joining: a letter and its separate combining mark are two, and each
// undecodable byte is one.
std::size_t CodePointLength(std::string_view text) { return DecodeUtf8Lossy(text).size(); }

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    // Code points from U+10000 up take a surrogate pair in UTF-16.
    for (char32_t c : DecodeUtf8Lossy(text)) units += c >= 0x10000 ? 2 : 1;
    return units;
}

// The result is a view into the caller's text and must not outlive it. Text of nothing but spaces
// ends up empty.
std::string_view TrimSpaces(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    for (;;) {
        if (!text.empty() && isSpace(text.front()))
            text.remove_prefix(1);
        else if (text.starts_with(kNoBreakSpace))
            text.remove_prefix(2);
        else
            break;
    }
    // Cutting two bytes cannot split a character in valid UTF-8, since C2 only ever starts a
    // sequence.
    for (;;) {
        if (!text.empty() && isSpace(text.back()))
            text.remove_suffix(1);
        else if (text.ends_with(kNoBreakSpace))
            text.remove_suffix(2);
        else
            break;
    }
    return text;
}

bool AnswerMatches(std::string_view typed, std::string_view word, WordLanguage language) {
    const std::string_view trimmed = TrimSpaces(typed);
    // Without this check, different malformed bytes would both turn into replacements and could
    // compare equal.
    if (!IsValidUtf8(trimmed) || !IsValidUtf8(word)) return false;
    // Only the typed side is trimmed, so spaces around `word` count, as do spaces inside either
    // text.
    return ToUpper(trimmed, language) == ToUpper(word, language);
}
