/*
 * Strict UTF-8 decoding and the string edits built on it. The readers advance by the length Decode
 * returns, and 0 marks a bad byte: IsValid stops there, CodePointCount and Truncate step over it
 * as one unit, and SanitizeTyped drops it. Append does the reverse and encodes a code point by its
 * range.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

size_t Decode(std::string_view text, size_t i, char32_t& codePoint) {
    if (i >= text.size()) return 0;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t len;
    char32_t cp;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // fails here.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest value that needs each length, indexed by len. C0 80 decodes to 0, which is below
    // 0x80, so it is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return len;
}

bool IsValid(std::string_view text) {
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        size_t n = Decode(text, i, cp);
        if (!n) return false;
        i += n;
    }
    return true;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    char32_t cp;
    for (size_t i = 0; i < text.size(); ++count) {
        size_t n = Decode(text, i, cp);
        i += n ? n : 1;
    }
    return count;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the top bits give 3, the low six give 0x29.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool PopBack(std::string& text) {
    if (text.empty()) return false;
    size_t end = text.size() - 1;
    // Step back over continuation bytes, but never more than a sequence can hold.
    while (end > 0 && text.size() - end < 4 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    char32_t cp;
    // The sequence must reach exactly to the end. For "a" followed by a stray 80, Decode returns 1
    // but the tail is 2 bytes, so just the 80 goes and the "a" stays.
    if (Decode(text, end, cp) != text.size() - end) end = text.size() - 1;  // broken tail: one byte
    text.erase(end);
    return true;
}

std::string Truncate(std::string_view text, size_t maxCodePoints) {
    size_t i = 0, count = 0;
    char32_t cp;
    while (i < text.size() && count < maxCodePoints) {
        size_t n = Decode(text, i, cp);
        // Moves by whole sequences, so the cut never splits a valid code point.
        i += n ? n : 1;
        ++count;
    }
    return std::string(text.substr(0, i));
}

std::string SanitizeTyped(std::string_view text, size_t& rejected) {
    std::string out;
    rejected = 0;
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        size_t n = Decode(text, i, cp);
        if (!n) {
            // Broken input is counted by the byte: a lone E2 82 adds 2, while a control character
            // adds 1 whatever its length.
            ++rejected;
            ++i;
            continue;
        }
        // Control characters (tabs, newlines, escape) have no place in a one-line answer.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0))
            ++rejected;
        else
            out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace engine::utf8
