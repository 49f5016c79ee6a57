#pragma once
#include <string>

namespace engine {
class Scene;
class SceneObject;
}

// Stand-in screens for scenes that are not built yet: a title, a button that loads the
// next scene behind a short load, and a text counting the button's clicks. Returns the canvas.
engine::SceneObject* BuildPlaceholderScene(engine::Scene& scene, const std::string& title,
                                           const std::string& buttonLabel, const std::string& nextScene);

// The stand-in main menu: the placeholder with a privacy button (`consentButton`) under its
// window, and the terms and consent dialogs.
void BuildPlaceholderMain(engine::Scene& scene);
