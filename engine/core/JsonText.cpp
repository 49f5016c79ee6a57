#include "engine/core/JsonText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

bool NumberChar(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// True when the token, a whole JSON number, is beyond the range of a double. (The C
// library would read it by the current locale's decimal point, so from_chars it is.)
bool Overflows(std::string_view token) {
    double value = 0;
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc::result_out_of_range || end != token.data() + token.size()) return false;
#else
    // A standard library without floating-point from_chars (the browser build's): strtod, whose
    // locale there is always "C".
    const std::string copy(token);
    char* end = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    if (errno != ERANGE || end != copy.c_str() + copy.size()) return false;
#endif
    // Numbers too close to zero are out of range as well, and read fine as 0 by the parser;
    // tell them apart by the decimal exponent of the first non-zero digit.
    const size_t e = token.find_first_of("eE");
    const std::string_view mantissa = token.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        size_t k = e + 1;
        const bool negative = k < token.size() && token[k] == '-';
        if (k < token.size() && (token[k] == '-' || token[k] == '+')) ++k;
        for (; k < token.size(); ++k) exponent = std::min(exponent * 10 + (token[k] - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    const size_t point = mantissa.find('.');
    const size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string_view::npos) return false;
    const long long intEnd = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    long long magnitude = intEnd - static_cast<long long>(firstDigit) - 1;  // before the point
    if (static_cast<long long>(firstDigit) > intEnd) magnitude = intEnd - static_cast<long long>(firstDigit);
    return magnitude + exponent > 0;
}

// Copies the text, turning overflowing numbers into the largest double and counting the
// nesting; strings and comments are passed over untouched.
bool Mend(std::string_view text, bool comments, std::string& out, std::string& error) {
    static const std::string kLargest = "1.7976931348623157e308";
    out.clear();
    out.reserve(text.size());
    int depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, text.size());
            out.append(text.substr(i, j - i));
            i = j;
        } else if (comments && c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const bool line = text[i + 1] == '/';
            size_t j = line ? text.find('\n', i + 2) : text.find("*/", i + 2);
            j = j == std::string_view::npos ? text.size() : j + (line ? 1 : 2);
            out.append(text.substr(i, j - i));
            i = j;
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i + 1;
            while (j < text.size() && NumberChar(text[j])) ++j;
            const std::string_view token = text.substr(i, j - i);
            if (Overflows(token))
                out += (token.front() == '-' ? "-" : "") + kLargest;
            else
                out.append(token);
            i = j;
        } else {
            if (c == '[' || c == '{') {
                if (++depth > kMaxJsonDepth) {
                    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
                    return false;
                }
            } else if (c == ']' || c == '}') {
                --depth;
            }
            out += c;
            ++i;
        }
    }
    return true;
}

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string Message(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (const auto close = what.find("] "); what.rfind("[json.", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    return what;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, bool comments, std::string& error) {
    std::string mended;
    if (!Mend(text, comments, mended, error)) return std::nullopt;
    try {
        return nlohmann::json::parse(mended.begin(), mended.end(), nullptr, true, comments);
    } catch (const nlohmann::json::exception& e) {
        error = Message(e);
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
