#pragma once
#include <functional>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "game/ads/AdSettings.h"

// Our own small ad layer, standing in for an ad mediation package: the package's operations
// over the ad network seam (game/ads/AdNetwork.h), which is our house network unless another
// has been put in. It lives for the whole run, like a package would, and keeps one ad of each
// kind loaded. Main thread only, like everything else.
//
// It sends no request before it knows the player's consent: on a first run the saved-data
// keeper gives the default (personalised ads allowed) in the first scene's creation step, on
// later runs the saved answer is taken up; each request carries the consent as it stands
// when the request goes out.
class AdMediation {
public:
    using AdKind = ::AdKind;
    using Completion = std::function<void(bool completed)>;

    // Reads the settings file once (through the house network) and starts loading one ad of
    // each kind. Later calls do nothing.
    static void Initialize();
    // The same with settings from elsewhere (tests, tools); they become the house network's.
    static void Initialize(const AdSettings& settings);
    static bool IsInitialized();

    static bool IsRewardedVideoAvailable();
    static bool IsInterstitialReady();

    // Shows the loaded interstitial over the current scene; nothing happens when none is loaded.
    static void ShowInterstitial();
    // Shows the loaded rewarded video; `onComplete` gets true once it has played to the end and
    // false when it was skipped or could not be shown (then at once). `owner` lets a caller that
    // goes away before the end take its callback back with Forget.
    static void ShowRewardedVideo(Completion onComplete, const void* owner = nullptr);
    static void Forget(const void* owner);

    // The player's consent to personalised ads: carried by every later request as its "npa"
    // extra ("0" allowed, "1" not).
    static void SetUserConsent(bool consent);
    static std::optional<bool> UserConsent();

    // An ad is on screen (of this layer or any other user of the network).
    static bool IsShowing();
    // Raised when an ad comes on screen and when it has gone (closed, finished, or its scene
    // ended), so the game can hold its board for as long as the ad covers it.
    static inline engine::Event OnAdShown, OnAdClosed;

    // Cards on screen and videos watched to the end, since start-up (the house network's count).
    struct Counts {
        int interstitialsDisplayed = 0;
        int rewardedDisplayed = 0;
        int rewardedCompleted = 0;
    };
    static Counts counts();
    static const AdSettings& settings();

    // Writes the layer's part of dump["ads"].
    static void DumpState(nlohmann::json& dump);

    // Back to a layer that was never initialised, over a fresh house network (tests).
    static void Reset();

    // Runs the network's answers and whatever is due here (a load held back for consent, a
    // retry); every scene that shows ads calls it once a frame, and every question above too.
    static void Poll();
};
