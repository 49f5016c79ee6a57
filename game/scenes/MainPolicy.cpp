// The terms and consent dialogs belong to the consent flow (game/ads); the main menu only
// offers them a place. This is the single call site that joins the two.
#include "engine/ui/UIButton.h"
#include "game/scenes/MainScene.h"

void WirePolicyDialogs(engine::Scene& /*scene*/, engine::SceneObject* /*canvas*/, engine::UIButton* /*consentButton*/) {
    // POLICY HOOK: build the policy menu here (its terms dialog over `canvas`, its consent
    // dialog opened by `consentButton`).
}
