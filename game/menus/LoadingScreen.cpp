#include "game/menus/LoadingScreen.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/ArtSet.h"
#include "game/menus/LocalizedText.h"

void LoadingScreen::GotoScene(const std::string& sceneName) { StartRoutine(LoadSceneAsync(sceneName)); }

void ShowLoadingOverlay(engine::Scene& scene, engine::SceneObject* overlay) {
    if (!overlay) return;
    // Modal with no back action: nothing under the overlay reacts while the scene loads, and
    // the back key cannot open a pause whose frozen clock would reach the next scene.
    if (auto* stack = engine::ScreenStack::Of(scene))
        stack->Push(*overlay, {true, {}});
    else
        overlay->SetActive(true);
}

void HideLoadingOverlay(engine::Scene& scene, engine::SceneObject* overlay) {
    if (!overlay) return;
    if (auto* stack = engine::ScreenStack::Of(scene))
        stack->Pop(*overlay);
    else
        overlay->SetActive(false);
}

float LoadingScreen::BarFill(float progress) { return std::clamp(progress / kProgressWhenReady, 0.f, 1.f); }

engine::Routine LoadingScreen::LoadSceneAsync(std::string sceneName) {
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) {
        engine::Log::Warning("LoadingScreen: no engine is running; \"" + sceneName + "\" is not loaded");
        co_return;
    }
    auto op = eng->LoadSceneAsync(sceneName);
    current_ = op;
    ShowLoadingOverlay(scene(), loadingScreen);
    // A newer request marks this one failed without finishing it; its own routine follows it.
    while (!op->isDone && !op->failed) {
        if (loadingBarFill) loadingBarFill->fillAmount = BarFill(op->progress);
        co_await engine::NextFrame{};
    }
    if (current_ != op) co_return;
    current_.reset();
    // Only a load that could not even start leaves this scene standing: give it back.
    if (op->failed) HideLoadingOverlay(scene(), loadingScreen);
}

void LoadingScreen::DumpState(nlohmann::json& dump) const {
    const bool shown = loadingScreen && loadingScreen->activeInHierarchy();
    dump["loading"] = {{"shown", shown}, {"fill", loadingBarFill ? loadingBarFill->fillAmount : 0.f}};
}

LoadingScreen* AddLoadingScreen(engine::Scene& scene, const ArtSet* art) {
    using namespace engine;
    auto picture = [art](const char* name) { return art ? art->Picture(name) : SpritePtr{}; };

    SceneObject* canvas = AddCanvas(scene, "LoadingCanvas", 1000);
    // Opaque enough to hide the old scene's last frame and to take every press meant for it.
    SceneObject* overlay = AddPanel(canvas, "loadingScreen", Place::Fill(), {}, Color{24, 14, 52, 250});
    TextStyle title;
    title.fontSize = 96;
    title.bold = true;
    title.outlineWidth = 6;
    title.outlineColor = {60, 20, 110, 255};
    Localize(AddText(overlay, "loadingTitle", Place::Center({900, 160}, {0, 120}), "", title), "loading.title");
    AddImage(overlay, "", Place::Center({720, 96}, {0, -40}), picture("progress_frame"), Color{255, 255, 255, 255});
    UIImage* fill = AddImage(overlay, "loadingBarFill", Place::Center({696, 72}, {0, -40}), picture("progress_fill"),
                             art ? Color::White() : Color{120, 220, 90, 255});
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.f;
    overlay->SetActive(false);

    auto* screen = scene.Create("LoadingScreen")->AddComponent<LoadingScreen>();
    screen->loadingScreen = overlay;
    screen->loadingBarFill = fill;
    AddScreenStack(scene);  // the overlay goes on the scene's stack
    return screen;
}
