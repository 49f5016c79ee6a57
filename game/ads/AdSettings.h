#pragma once
#include <string>

// The house-ad layer's settings, read from the assets' "ads.json" (fields in game/ads/README.md).
// Testers switch the inventory off here to see how the game copes without ads.
struct AdSettings {
    std::string interstitialAdUnitId = "lexidrop-house-interstitial";
    std::string rewardedAdUnitId = "lexidrop-house-rewarded";
    float loadDelaySeconds = 1.f;        // real seconds from asking for an ad to having one
    bool interstitialAvailable = true;   // false: every interstitial load comes back empty
    bool rewardedVideoAvailable = true;  // false: every rewarded load comes back empty
    float rewardedVideoSeconds = 15.f;   // how long a rewarded video plays before it pays out

    static constexpr const char* kPath = "ads.json";
    static constexpr float kMaxSeconds = 600.f;
};

// The settings in `text` (JSON). Every field that is missing keeps its default; one of the wrong
// type or out of range is logged against `source` and replaced by its default.
AdSettings ParseAdSettings(const std::string& text, const std::string& source);

// The shipped settings file through engine::Resources; defaults (with a warning) when it is missing.
AdSettings LoadAdSettings();
