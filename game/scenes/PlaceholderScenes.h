#pragma once
#include <string>

namespace engine {
class Engine;
}

// Stand-in screens for scenes that are not built yet: a title, a button that loads the
// next scene behind a short load, and a text counting the button's clicks.
void RegisterPlaceholderScene(engine::Engine& engine, const std::string& name, const std::string& title,
                              const std::string& nextScene);
