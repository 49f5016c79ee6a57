#pragma once

namespace engine {
class Scene;
}

// The "LevelMap" scene: the grid list (`oldCanvas`) and the map view (`newCanvas`) of every
// level of the world, the layout switch, the back button to "Main", the loading overlay.
void BuildLevelMapScene(engine::Scene& scene);
