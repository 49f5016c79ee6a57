#pragma once
#include <string>

// The four addresses of the privacy dialogs, read from the assets' "privacy.json". A value
// without a scheme names a page in the assets folder ("privacy/terms.html", a "#part" allowed)
// and becomes its file:// address, so the shipped pages open offline; http(s):// and file://
// addresses are taken as they are. A missing file, a value that is not text or not an address
// the game may open, or an unknown field is logged, and the default is used.
struct PrivacySettings {
    std::string termsOfServiceUrl;    // the game's terms of service
    std::string privacyPolicyUrl;     // the game's privacy policy (both dialogs link it)
    std::string adNetworkPrivacyUrl;  // the ad network's privacy policy
    std::string analyticsPrivacyUrl;  // the analytics provider's privacy policy

    static constexpr const char* kPath = "privacy.json";
    // The defaults, as written in the settings file: pages shipped with the game. Our ad
    // network and our analytics are the game's own, so their policies are parts of its page.
    static constexpr const char* kTermsPage = "privacy/terms.html";
    static constexpr const char* kPrivacyPage = "privacy/privacy.html";
    static constexpr const char* kAdNetworkPage = "privacy/privacy.html#ads";
    static constexpr const char* kAnalyticsPage = "privacy/privacy.html#analytics";
};

// The settings in `text` (JSON), with assets-folder pages resolved against the current
// assets folder.
PrivacySettings ParsePrivacySettings(const std::string& text, const std::string& source);
// The shipped file through engine::Resources; defaults (with a warning) when it is missing.
PrivacySettings LoadPrivacySettings();
// A settings value as an address: an assets page becomes file://, an address stays; empty when
// it is neither.
std::string ResolvePrivacyAddress(const std::string& value);
