/*
 * Turns the privacy settings text into four addresses the browser can open. Loading starts from
 * the built-in pages and replaces a field only when its value resolves, so a missing file, broken
 * JSON or one bad entry leaves the defaults in place with a log line. A value is either a full
 * address, checked as it stands, or a page of the assets folder, turned into a file address. An
 * empty string from ResolvePrivacyAddress means refused.
 */
#include "game/ads/PrivacySettings.h"

#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/ads/LinkOpener.h"

namespace {

bool HasScheme(const std::string& value) {
    const size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = value[i];
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// The built-in pages are resolved but not checked for existence.
PrivacySettings Defaults() {
    PrivacySettings s;
    s.termsOfServiceUrl = ResolvePrivacyAddress(PrivacySettings::kTermsPage);
    s.privacyPolicyUrl = ResolvePrivacyAddress(PrivacySettings::kPrivacyPage);
    s.adNetworkPrivacyUrl = ResolvePrivacyAddress(PrivacySettings::kAdNetworkPage);
    s.analyticsPrivacyUrl = ResolvePrivacyAddress(PrivacySettings::kAnalyticsPage);
    return s;
}

}  // namespace

std::string ResolvePrivacyAddress(const std::string& value) {
    // A scheme that cannot be opened is refused here rather than tried as a page name.
    if (HasScheme(value)) return IsOpenableAddress(value) ? value : std::string{};
    if (value.empty() || value.front() == '/') return {};
    const size_t hash = value.find('#');
    const std::string page = value.substr(0, hash);
    // The fragment is kept apart because FileUrl would encode its '#' as %23. "terms.html#ads"
    // splits into "terms.html" and "#ads", and the second is added back unencoded.
    const std::string part = hash == std::string::npos ? "" : value.substr(hash);
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(engine::Resources::FullPath(page), ec);
    if (ec || page.empty()) return {};
    const std::string url = FileUrl(full.lexically_normal().string()) + part;
    // Checked again because the fragment was added as written: a space in it, or too great a total
    // length, refuses the address.
    return IsOpenableAddress(url) ? url : std::string{};
}

PrivacySettings ParsePrivacySettings(const std::string& text, const std::string& source) {
    PrivacySettings settings = Defaults();
    // Parsing with exceptions off gives a discarded value on bad text, which the next test
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(source + ": not a JSON object; the privacy links use the game's own pages");
        return settings;
    }
    struct Field {
        const char* key;
        std::string PrivacySettings::*member;
    };
    // clang-format off
    static const Field kFields[] = {
        {"termsOfServiceUrl", &PrivacySettings::termsOfServiceUrl},
        {"privacyPolicyUrl", &PrivacySettings::privacyPolicyUrl},
        {"adNetworkPrivacyUrl", &PrivacySettings::adNetworkPrivacyUrl},
        {"analyticsPrivacyUrl", &PrivacySettings::analyticsPrivacyUrl},
    };
    // clang-format on
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Unknown keys only bring a warning, so a misspelt field shows up in the log while the
        // others still load.
        bool known = false;
        for (const Field& f : kFields) known = known || it.key() == f.key;
        if (!known) engine::Log::Warning(source + ": unknown field '" + it.key() + "'; ignored");
    }
    for (const Field& f : kFields) {
        auto it = doc.find(f.key);
        if (it == doc.end()) continue;
        // A value that is not a string counts as refused, so the string reads below happen only
        // for strings.
        std::string address = it->is_string() ? ResolvePrivacyAddress(it->get<std::string>()) : std::string{};
        if (!address.empty() && !HasScheme(it->get<std::string>())) {
            // A page of the assets folder must be there, or the link would open onto nothing.
            const std::string value = it->get<std::string>();
            std::error_code ec;
            // With the error code form a failed lookup does not throw; it counts as a missing
            // page.
            if (!std::filesystem::is_regular_file(engine::Resources::FullPath(value.substr(0, value.find('#'))), ec))
                address.clear();
        }
        if (address.empty()) {
            engine::Log::Warning(source + ": " + f.key +
                                 " should be an http(s) or file address or a page of the assets"
                                 " folder but is " +
                                 it->dump().substr(0, 200) + "; using " + settings.*f.member);
            continue;
        }
        // Reached only by an address that passed each check; until then the field holds its
        // default, which the warning above prints.
        settings.*f.member = address;
    }
    return settings;
}

PrivacySettings LoadPrivacySettings() {
    auto text = engine::Resources::LoadText(PrivacySettings::kPath);
    if (!text) {
        engine::Log::Warning(std::string("Privacy: ") + engine::Resources::FullPath(PrivacySettings::kPath) +
                             " not found; the links use the game's own pages");
        return Defaults();
    }
    return ParsePrivacySettings(*text, PrivacySettings::kPath);
}
