#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class UIImage;
struct AsyncLoad;
}  // namespace engine
class ArtSet;

// The overlay every scene change goes through: it covers the screen while the next scene loads
// in the background and fills its bar with the load's progress.
class LoadingScreen : public engine::Component {
public:
    engine::SceneObject* loadingScreen = nullptr;  // the overlay, shown when a load starts
    engine::UIImage* loadingBarFill = nullptr;     // fill amount 0..1

    // The engine's progress stops at this value until the switch; the bar is full from there.
    static constexpr float kProgressWhenReady = 0.9f;

    // Starts LoadSceneAsync as a routine of this loading screen.
    void GotoScene(const std::string& sceneName);
    // Shows the overlay and follows the load frame by frame until the scene is replaced.
    engine::Routine LoadSceneAsync(std::string sceneName);

    // A load started here is under way.
    bool loading() const { return current_ != nullptr; }

    static float BarFill(float progress);

    void DumpState(nlohmann::json& dump) const override;

private:
    std::shared_ptr<engine::AsyncLoad> current_;
};

// The overlay put up on the scene's stack while a load runs, and taken down again when the load
// could not even start; a scene without a stack shows and hides it.
void ShowLoadingOverlay(engine::Scene& scene, engine::SceneObject* overlay);
void HideLoadingOverlay(engine::Scene& scene, engine::SceneObject* overlay);

// The overlay on a canvas of its own that draws over everything else: a dimmed screen, a
// title and the progress bar. The scene builders add one wherever a LoadingScreen is needed.
LoadingScreen* AddLoadingScreen(engine::Scene& scene, const ArtSet* art);
