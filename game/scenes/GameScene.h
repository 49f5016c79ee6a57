#pragma once

namespace engine {
class Scene;
}

// The "Game" scene: the camera, the board with its templates and background, the hidden
// word, the sound player and the saved-data keeper, and the HUD around them.
void BuildGameScene(engine::Scene& scene);
