/*
 * Keeps one interstitial loaded by running a cycle of load, show and reload. Start initialises the
 * network, whose answer begins the first load. Update passes on the network's pending answers and
 * starts another load once a failed one has waited its time. OnLoaded stores the ad and hooks its
 * closed and failed events, which begin the next load. Callbacks hold a weak handle to self_, so
 * an answer that comes after OnDestroy finds nothing to act on.
 */
#include "game/ads/Interstitial.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdPlacementRequests.h"
#include "game/ads/HouseAdNetwork.h"

void Interstitial::Awake() {
    // An id set before Awake is kept; only an empty one is taken from the settings.
    if (_adUnitId.empty()) _adUnitId = HouseAdNetwork::Instance().settings().interstitialAdUnitId;
}

void Interstitial::Start() {
    std::weak_ptr<Interstitial*> alive = self_;
    adnet::Network().Initialize([alive] {
        if (auto self = alive.lock()) {
            (*self)->initialised_ = true;
            (*self)->LoadInterstitialAd();
        }
    });
}

void Interstitial::Update() {
    adnet::Network().DispatchPending();
    // Runs after the dispatch above, so an answer delivered this frame has already cleared
    // loading_ or set the retry wait. Unscaled time keeps the wait running while the game is
    // paused.
    if (initialised_ && !loading_ && !interstitialAd && retry_.Due(engine::Time::unscaledTime)) LoadInterstitialAd();
}

void Interstitial::OnDestroy() {
    // Dropped first, so an ad event raised by Destroy below can no longer lock the handle and
    // start a new load.
    self_.reset();
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

void Interstitial::DumpState(nlohmann::json& dump) const {
    nlohmann::json& adnet = dump["adnet"];
    adnet["initialised"] = initialised_;
    adnet["isAdsReady"] = isAdsReady;
    nlohmann::json requests = nlohmann::json::array();
    for (const PlacementRequest& r : PlacementRequests())
        requests.push_back({{"kind", AdKindName(r.kind)}, {"npa", r.npa}});
    adnet["requests"] = requests;
}

void Interstitial::LoadInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    engine::Log::Info("Loading the interstitial ad.");
    const adnet::AdRequest request = BuildPlacementRequest();
    NotePlacementRequest(AdKind::interstitial, request);
    loading_ = true;
    // Marks this request as the latest. If load 2 starts before load 1 has answered, the answer to
    // 1 finds generation_ at 2 and its ad is destroyed instead of replacing the newer one.
    const int generation = ++generation_;
    std::weak_ptr<Interstitial*> alive = self_;
    adnet::Network().LoadInterstitial(
        _adUnitId, request, [alive, generation](std::shared_ptr<adnet::InterstitialAd> ad, const adnet::AdError* e) {
            auto self = alive.lock();
            if (!self || (*self)->generation_ != generation) {
                if (ad) ad->Destroy();  // nobody holds it any more
                return;
            }
            (*self)->OnLoaded(std::move(ad), e);
        });
}

void Interstitial::OnLoaded(std::shared_ptr<adnet::InterstitialAd> ad, const adnet::AdError* error) {
    loading_ = false;
    if (error || !ad) {
        // An ad that arrives together with an error is not kept, so it is released here.
        if (ad) ad->Destroy();
        engine::Log::Error("interstitial ad failed to load an ad with error : " +
                           (error ? error->message : std::string("no ad")));
        isAdsReady = false;
        // The failure time starts the wait that Update checks through Due; Filled below reports
        // the success to the same retry state.
        const float wait = retry_.Failed(engine::Time::unscaledTime);
        engine::Log::Info("Ads: the interstitial component tries again in " + std::to_string(int(wait)) + " s");
        return;
    }
    engine::Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
    retry_.Filled();
    interstitialAd = std::move(ad);
    isAdsReady = true;
    RegisterReloadHandler(*interstitialAd);
}

void Interstitial::Show_Interstital() {
    if (interstitialAd && interstitialAd->CanShowAd()) interstitialAd->Show();
}

void Interstitial::RegisterReloadHandler(adnet::InterstitialAd& ad) {
    std::weak_ptr<Interstitial*> alive = self_;
    ad.OnAdFullScreenContentClosed.Add([alive] {
        auto self = alive.lock();
        if (!self) return;
        engine::Log::Info("Interstitial Ad full screen content closed.");
        (*self)->LoadInterstitialAd();
    });
    ad.OnAdFullScreenContentFailed.Add([alive](const adnet::AdError& error) {
        auto self = alive.lock();
        if (!self) return;
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.message);
        (*self)->LoadInterstitialAd();
    });
}
