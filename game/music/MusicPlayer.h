#pragma once
#include <string>

#include "engine/core/Object.h"

// Plays the scene's background loop while the saved "Music" switch is on (1, the default).
// The menus share one loop and the game has its own; going from one menu scene to another
// keeps the music playing instead of starting it over.
class MusicPlayer : public engine::Component {
public:
    std::string loop = "menuLoop";  // "menuLoop" or "gameLoop", set by the scene

    static bool SavedOn();
    bool on() const { return SavedOn(); }
    // Saves the switch and starts or stops the music at once.
    void SetOn(bool on);
    void Toggle() { SetOn(!on()); }
    // The loop sounding now, or empty.
    static const std::string& Playing();

    void Start() override;
    void DumpState(nlohmann::json& dump) const override;

private:
    void Apply();
};
