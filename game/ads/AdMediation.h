#pragma once
#include <functional>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "game/ads/AdSettings.h"

class HouseAdView;

// Our own small ad layer, standing in for an ad mediation package: it serves house ads (a
// full-screen promo card for the game itself) with the package's operations. It lives for the
// whole run, like a package would, while each scene that can show ads holds a HouseAdView that
// draws the card. Loads take real time (the settings' load delay), so an ad asked for right
// after start-up is not there yet, just as on a phone. Main thread only, like everything else.
class AdMediation {
public:
    enum class AdKind { interstitial, rewarded };
    using Completion = std::function<void(bool completed)>;

    // Reads the settings file once and starts loading one ad of each kind. Later calls do nothing.
    static void Initialize();
    // The same with settings from elsewhere (tests, tools).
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

    // The player's consent to personalised ads. House ads are never personalised; the answer is
    // kept so the rest of the game can see what it told the layer.
    static void SetUserConsent(bool consent);
    static std::optional<bool> UserConsent();

    // An ad is on screen.
    static bool IsShowing();
    // Raised when an ad comes on screen and when it has gone (closed, finished, or its scene
    // ended), so the game can hold its board for as long as the ad covers it.
    static inline engine::Event OnAdShown, OnAdClosed;

    // Counts since start-up (or the last Reset).
    struct Counts {
        int interstitialsDisplayed = 0;
        int rewardedDisplayed = 0;
        int rewardedCompleted = 0;
    };
    static Counts counts();
    static const AdSettings& settings();

    // Writes the layer's part of dump["ads"].
    static void DumpState(nlohmann::json& dump);

    // Back to a layer that was never initialised (tests, and a fresh start of the game).
    static void Reset();

    // --- the view's side ---------------------------------------------------------------------
    // A scene's view registers when created; the newest one draws the ads.
    static void AttachView(HouseAdView* view);
    static void DetachView(HouseAdView* view);
    // Finishes ads whose load time has passed; the view calls it every frame.
    static void Poll();
    // The card was closed: by its close control, or by the video reaching its end.
    static void ViewClosed(AdKind kind, bool completed);
};
