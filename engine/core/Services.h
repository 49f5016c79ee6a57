#pragma once

namespace engine {

class Platform;

// The few things components reach without a reference wired to them: the machine's
// backend (screen size, sound) and a request to quit. Set by the engine before any scene.
struct Services {
    static inline Platform* platform = nullptr;
    static inline bool quitRequested = false;
};

}  // namespace engine
