#include "game/numbers/NumberConvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {

// The shortest text that reads back as the same float: 999 stays "999", the store's gliding
// counter shows "512.25" rather than a tail of float noise.
std::string GeneralText(float number) {
    if (number == 0.f) return "0";  // no "-0"
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto res = std::to_chars(buf, buf + sizeof buf, number);
    return std::string(buf, res.ptr);
#else
    // A standard library without float to_chars (the browser build's): the fewest significant
    // digits that read back as the same float, in plain or exponent form, whichever is
    // shorter (plain on a tie), as to_chars writes it.
    if (!std::isfinite(number)) return std::isnan(number) ? "nan" : number < 0.f ? "-inf" : "inf";
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(number));
        if (std::strtof(buf, nullptr) == number) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(number));
    std::string exponentForm = buf;
    const int exponent = std::atoi(exponentForm.c_str() + exponentForm.find('e') + 1);
    // Exponent form as to_chars writes it: no trailing zeros, at least two exponent digits.
    std::string mantissa = exponentForm.substr(0, exponentForm.find('e'));
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    exponentForm = mantissa + tail;
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), double(number));
    std::string plain = buf;
    return plain.size() <= exponentForm.size() ? plain : exponentForm;
#endif
}

// Exact halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
int RoundHalfEven(float v) {
    const float down = std::floor(v);
    const float frac = v - down;
    int n = int(down);
    if (frac > 0.5f || (frac == 0.5f && n % 2 != 0)) ++n;
    return n;
}

}  // namespace

const std::map<int, std::string>& NumberConvert::abbrevations() {
    static const std::map<int, std::string> table{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};
    return table;
}

std::string NumberConvert::FormatK(float number) {
    if (!std::isfinite(number)) {
        engine::Log::Warning("FormatK: " + GeneralText(number) + " is not a number to show; showing 0");
        return "0";
    }
    // Nobody shows a negative count; mirror the positive text so it still reads sensibly.
    if (number < 0.f) return "-" + FormatK(-number);

    const auto& table = abbrevations();
    auto hit = table.end();
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (number >= float(it->first)) {
            hit = std::prev(it.base());
            break;
        }
    }
    if (hit == table.end()) return GeneralText(number);

    // All in float on purpose: that is where 2147483647 becomes "2.1B".
    const float threshold = float(hit->first);
    const float rest = std::fmod(number, threshold);
    const float whole = (number - rest) / threshold;
    const float tenths = rest / float(hit->first / 10);
    int d = RoundHalfEven(tenths);

    std::string text = std::to_string(static_cast<long long>(whole));
    if (d != 0) {
        if (d == 10) d = 9;  // 1999 must not read "2K" or "1.10K"
        text += "." + std::to_string(d);
    }
    return text + hit->second;
}
