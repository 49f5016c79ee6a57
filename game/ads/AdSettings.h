#pragma once
#include <string>

// The two kinds of full-screen ad the game shows.
enum class AdKind { interstitial, rewarded };
inline const char* AdKindName(AdKind kind) { return kind == AdKind::interstitial ? "interstitial" : "rewarded"; }

// When a load that came back empty is tried again: kFirstSeconds after the first failure, twice
// as long after each further one, never more than kMaxSeconds apart; a load that fills starts
// the count over. One network hiccup must not leave the game without ads for the rest of the
// scene (or, for the layer that lives as long as the program, for the rest of the run), and a
// network with nothing to give is asked about once a minute, not hammered.
struct LoadRetry {
    static constexpr float kFirstSeconds = 2.f;
    static constexpr float kMaxSeconds = 60.f;

    int failures = 0;
    double dueAt = 0.0;  // unscaled time of the next try

    // Notes a failure at `now`; returns the seconds until the next try.
    float Failed(double now);
    void Filled() { failures = 0; }
    bool Due(double now) const { return failures > 0 && now >= dueAt; }
};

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
