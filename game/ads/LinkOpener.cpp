/*
 * Checks addresses before they reach the platform's browser call and builds file addresses from
 * paths. OpenInBrowser refuses what IsOpenableAddress rejects, notes the rest in one list shared
 * by the whole process, then hands the address to the platform. FileUrl encodes a path so that its
 * result holds no spaces or control characters.
 */
#include "game/ads/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Platform.h"

namespace {

constexpr size_t kMaxAddress = 2048;
constexpr size_t kOpenedKept = 256;  // a long session that nobody dumps keeps the latest

std::vector<std::string>& opened() {
    static std::vector<std::string> list;
    return list;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsOpenableAddress(const std::string& url) {
    if (url.size() > kMaxAddress) return false;
    const bool scheme =
        StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "file://");
    if (!scheme) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses 0x00 to 0x20, which includes the space, and 0x7f. Bytes from 0x80 up pass.
        return u <= 0x20 || u == 0x7f;
    });
}

bool OpenInBrowser(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        engine::Log::Error("Not opened: \"" + url.substr(0, 200) + "\" is not a web or file address");
        return false;
    }
    // Noted before the platform is looked up, so the list also holds addresses that no platform
    // took.
    opened().push_back(url);
    // The 257th entry pushes out the oldest.
    if (opened().size() > kOpenedKept) opened().erase(opened().begin());
    engine::Platform* platform = engine::Services::platform;
    if (!platform) {
        engine::Log::Warning("No platform to open " + url + " with");
        return false;
    }
    return platform->OpenUrl(url);
}

const std::vector<std::string>& OpenedAddresses() { return opened(); }

void ClearOpenedAddresses() { opened().clear(); }

std::string FileUrl(const std::string& absolutePath) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = "file://";
    for (char c : absolutePath) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += c;
        } else {
            // Each byte becomes two hex digits, high half first: a space, 0x20, gives "%20".
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}
