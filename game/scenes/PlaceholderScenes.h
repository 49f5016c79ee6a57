#pragma once
#include <string>

namespace engine {
class Scene;
}

// Stand-in screens for scenes that are not built yet: a title, a button that loads the
// next scene behind a short load, and a text counting the button's clicks.
void BuildPlaceholderScene(engine::Scene& scene, const std::string& title, const std::string& buttonLabel,
                           const std::string& nextScene);
