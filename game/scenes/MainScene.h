#pragma once

namespace engine {
class Scene;
class SceneObject;
class UIButton;
}  // namespace engine

// The "Main" scene: the main menu with its store, rewards and how-to panels, the loading
// overlay, the saved-data keeper and the sound player.
void BuildMainScene(engine::Scene& scene);

// The one place where the terms and consent dialogs join the main menu: the privacy button
// `consentButton` on the main panel opens the consent dialog, and the terms dialog comes up
// over the menu until it has been accepted once. `canvas` is the menu's canvas.
void WirePolicyDialogs(engine::Scene& scene, engine::SceneObject* canvas, engine::UIButton* consentButton);
