#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/ads/PrivacySettings.h"

class PolicyDialogs;

// The game's two privacy dialogs on the main menu: the terms dialog at every start of the
// scene until the player has closed it once (which accepts it), and the consent dialog on
// demand, whose answer is saved under "npa" and handed to the ad layer, so that every later
// ad request carries it.
class PolicyMenu : public engine::Component {
public:
    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";
    std::string policyKey = "policy";
    PolicyDialogs* dialogs = nullptr;  // the dialogs of this scene (BuildPolicyDialogs)
    PrivacySettings addresses;         // from assets/privacy.json when the scene is built

    // First activation: the terms dialog, unless it was accepted before.
    void Start() override;
    void DumpState(nlohmann::json& dump) const override;

    // The terms dialog closed.
    void onMenuClosed();
    // Opens the consent dialog and waits for its answer (a control of the scene runs it).
    void ShowGdprPart();
    engine::Routine ShowGDPRConsentDialogAndWait();
    // The consent dialog's dashboard button: the page of the player's data, in the browser.
    void AnalyticsButtonClicked();

private:
    void SaveAnswer(bool personalisedAds);
    RoutineId consentRoutine_ = 0;
};
