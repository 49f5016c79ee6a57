#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The seam to an ad network: what the game needs of one, and nothing of how it works inside.
// Our own house network (game/ads/HouseAdNetwork.h) sits behind it; a real network would plug
// in behind the same interface with UseNetwork. Everything here runs on the main thread: a
// network that answers on a thread of its own keeps its answers until DispatchPending.
namespace adnet {

// The settings of one ad request. Networks read the extras they know ("npa" = "1": show only
// ads that are not personalised).
class AdRequest {
public:
    AdRequest& AddExtra(const std::string& key, const std::string& value) {
        extras_[key] = value;
        return *this;
    }
    // The extra's value, or empty when it was not set.
    std::string Extra(const std::string& key) const {
        auto it = extras_.find(key);
        return it == extras_.end() ? std::string{} : it->second;
    }
    const std::map<std::string, std::string>& extras() const { return extras_; }

private:
    std::map<std::string, std::string> extras_;
};

struct AdError {
    enum Code { internal = 0, invalidRequest = 1, networkError = 2, noFill = 3, notReady = 4 };
    int code = internal;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// What an impression earned, as the network reports it.
struct AdValue {
    long long micros = 0;
    std::string currencyCode;
};

// A list of handlers. Raising calls a copy of the list, so a handler may add others or clear
// the event without upsetting the call in progress.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void Raise(Args... args) const {
        const auto copy = handlers_;
        for (const auto& h : copy) h(args...);
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<Handler> handlers_;
};

// What both kinds of full-screen ad have. Destroy frees the ad: from then on it raises nothing
// and cannot be shown; a holder destroys the ad it lets go of.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    // The network's description of the answer that brought the ad (for the log).
    virtual std::string GetResponseInfo() const = 0;

    AdEvent<const AdValue&> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<const AdError&> OnAdFullScreenContentFailed;

protected:
    FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // Still good to show: loaded, not yet shown, not destroyed.
    virtual bool IsLoaded() const = 0;
    // `onUserEarnedReward` runs once the player has watched enough to be paid (before the
    // closed event); a video left early never runs it.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

// A load answers with an ad, or with no ad and an error.
using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;
using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // Calls `onComplete` once the network is ready for loads (at once when it already is).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, InterstitialLoaded done) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoaded done) = 0;
    // Runs the answers and events that have come in since the last call. Everyone who waits
    // for one calls it once a frame; calling it more often is harmless.
    virtual void DispatchPending() = 0;
};

// The network the game talks to: the house network unless another has been put in.
AdNetwork& Network();
// Puts a network in (null: back to the house network).
void UseNetwork(std::unique_ptr<AdNetwork> network);

}  // namespace adnet
