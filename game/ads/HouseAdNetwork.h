#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/ads/AdNetwork.h"
#include "game/ads/AdSettings.h"

class HouseAdView;

// Our own ad network, built into the game: it serves house ads (a full-screen promo card for
// the game itself) through the ad network seam, to the mediation layer and to the scene's ad
// components alike. Loads answer after the settings' delay in real time, so an ad asked for
// right after start-up is not there yet, just as on a phone; the settings (or the scenario
// command `adnet KIND on|off`) can make them come back with no fill. Each scene that can show
// ads holds a HouseAdView that draws the card; the newest one draws it. Nothing leaves the
// machine: a "request" is a note in this object.
class HouseAdNetwork final : public adnet::AdNetwork {
public:
    static HouseAdNetwork& Instance();

    // The settings in use. Read from assets/ads.json the first time they are needed, unless
    // given here first (tests, tools); giving them again replaces them.
    void Configure(const AdSettings& settings);
    const AdSettings& settings();
    // Whether the next loads of a kind fill (the settings' availability flags, switched live).
    void SetFill(AdKind kind, bool fill);

    void Initialize(std::function<void()> onComplete) override;
    bool IsInitialized() const override;
    void LoadInterstitial(const std::string& adUnitId, const adnet::AdRequest& request,
                          adnet::InterstitialLoaded done) override;
    void LoadRewarded(const std::string& adUnitId, const adnet::AdRequest& request,
                      adnet::RewardedLoaded done) override;
    void DispatchPending() override;

    // What is on screen now, if anything.
    std::optional<AdKind> Showing() const;
    bool IsShowing() const { return Showing().has_value(); }

    // Cards put on screen, and videos watched to the end, since start-up (or the last Reset).
    struct Counts {
        int interstitialsDisplayed = 0;
        int rewardedDisplayed = 0;
        int rewardedCompleted = 0;
    };
    Counts counts() const;

    // The latest requests received, oldest first (at most kRequestsKept).
    struct RequestSeen {
        AdKind kind;
        std::string adUnitId;
        std::string npa;  // the request's "npa" extra, empty when it had none
    };
    static constexpr size_t kRequestsKept = 64;
    const std::vector<RequestSeen>& requests() const;

    // --- the view's side ---------------------------------------------------------------------
    void AttachView(HouseAdView* view);
    // A view goes with its scene. A card it was showing is over: its ad raises its closed
    // event at the next DispatchPending, when the scene's own holders have gone and destroyed
    // their ads, so only those that outlive the scene (the mediation layer) hear of it.
    void DetachView(HouseAdView* view);
    // The card was closed: by its close control, or by the video reaching its end.
    void ViewClosed(AdKind kind, bool completed);

    // Back to a network never initialised, with no settings, no view and nothing pending.
    void Reset();

private:
    HouseAdNetwork() = default;
};
