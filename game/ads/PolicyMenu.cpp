#include "game/ads/PolicyMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdMediation.h"
#include "game/ads/Analytics.h"
#include "game/ads/LinkOpener.h"
#include "game/ads/PolicyDialogs.h"
#include "game/data/UiText.h"

void PolicyMenu::Start() {
    if (engine::Prefs::GetInt(policyKey, 0) == 1) return;
    if (!dialogs) {
        engine::Log::Warning("PolicyMenu: no dialogs to show the terms in");
        return;
    }
    dialogs->ShowTerms(addresses.termsOfServiceUrl, addresses.privacyPolicyUrl, [this] { onMenuClosed(); });
}

void PolicyMenu::DumpState(nlohmann::json& dump) const {
    nlohmann::json& p = dump["privacy"];
    p["termsShown"] = dialogs && dialogs->termsShown();
    const bool consentShown = dialogs && dialogs->consentShown();
    p["consentShown"] = consentShown;
    p["toggle"] = consentShown ? nlohmann::json(dialogs->toggleValue()) : nlohmann::json(nullptr);
    const auto consent = AdMediation::UserConsent();
    p["consent"] = consent ? nlohmann::json(*consent) : nlohmann::json(nullptr);
    p["opened"] = OpenedAddresses();
}

void PolicyMenu::onMenuClosed() {
    engine::Log::Warning("Policy Accepted");
    engine::Prefs::SetInt(policyKey, 1);
    analytics::TermsAccepted();
}

void PolicyMenu::ShowGdprPart() {
    if (!dialogs || dialogs->consentShown()) return;  // one dialog, one wait
    if (consentRoutine_) StopRoutine(consentRoutine_);
    consentRoutine_ = StartRoutine(ShowGDPRConsentDialogAndWait());
}

engine::Routine PolicyMenu::ShowGDPRConsentDialogAndWait() {
    ConsentForm form;
    // The switch shows the choice in force: "on" for a player who never answered (the first-run
    // default), and what the player last chose otherwise, so that opening and closing the
    // dialog never changes the choice behind the player's back.
    form.toggle = {ADS_PERSONALIZATION_CONSENT, uitext::Get("privacy.adsTitle"), uitext::Get("privacy.adsDescription"),
                   engine::Prefs::GetString("npa") != "1"};
    form.button = {uitext::Get("privacy.analyticsTitle"), uitext::Get("privacy.analyticsDescription"),
                   uitext::Get("privacy.analyticsButton"), [this] { AnalyticsButtonClicked(); }};
    form.links = {{uitext::Get("privacy.adNetworkPolicy"), addresses.adNetworkPrivacyUrl},
                  {uitext::Get("privacy.analyticsPolicy"), addresses.analyticsPrivacyUrl},
                  {uitext::Get("privacy.gamePolicy"), addresses.privacyPolicyUrl}};
    dialogs->ShowConsent(std::move(form));

    PolicyDialogs* shown = dialogs;
    auto closed = [shown] { return !shown->consentShown(); };
    co_await engine::WaitUntil(closed);

    const ConsentAnswer answer = shown->Answer(ADS_PERSONALIZATION_CONSENT);
    consentRoutine_ = 0;
    SaveAnswer(answer == ConsentAnswer::yes);
}

// Saved before the ad layer hears of it, and both before anything else can run: the next
// request of either ad path carries this answer.
void PolicyMenu::SaveAnswer(bool personalisedAds) {
    engine::Prefs::SetString("npa", personalisedAds ? "0" : "1");
    AdMediation::SetUserConsent(personalisedAds);
    engine::Log::Info(personalisedAds ? "pa" : "npa");
    analytics::ConsentChanged(personalisedAds);
}

void PolicyMenu::AnalyticsButtonClicked() {
    const analytics::DashboardAddress address = analytics::FetchDashboardUrl();
    if (!address.ok) {
        engine::Log::Error("Couldn't fetch url: " + address.error);
        return;
    }
    OpenInBrowser(address.url);
}
