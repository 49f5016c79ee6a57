#pragma once

namespace engine {
class Scene;
class SceneObject;
class UIButton;
}  // namespace engine

// The "Main" scene: the main menu with its store, rewards and how-to panels, the loading
// overlay, the saved-data keeper and the sound player.
void BuildMainScene(engine::Scene& scene);
