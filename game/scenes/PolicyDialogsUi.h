#pragma once

namespace engine {
class Scene;
class SceneObject;
class UIButton;
}  // namespace engine
class PolicyMenu;
class PolicyDialogs;

struct PolicyDialogsWidgets {
    PolicyMenu* menu = nullptr;
    PolicyDialogs* dialogs = nullptr;
    engine::SceneObject* termsDialog = nullptr;
    engine::SceneObject* consentDialog = nullptr;
};

// The main menu's privacy dialogs and their controller, as one unit: the terms dialog
// (`termsDialog`, closed and accepted with `termsCloseButton`) and the consent dialog
// (`consentDialog` with `consentToggle`, `analyticsButton`, three policy links and
// `consentCloseButton`), drawn in the game's window style on a canvas of their own above the
// rest of the menu (sorting order 800: under the ad card and the loading overlay), and the
// `PolicyMenu` that runs them with the addresses of assets/privacy.json. `consentButton`, a
// control of the menu, opens the consent dialog. The scene gets a screen stack if it has none:
// the dialogs are modal screens on it. Texts are those of the saved language.
PolicyDialogsWidgets BuildPolicyDialogs(engine::Scene& scene, engine::UIButton* consentButton);
