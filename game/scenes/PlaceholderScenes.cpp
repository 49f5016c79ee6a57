#include "game/scenes/PlaceholderScenes.h"

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace {
// Counts clicks and starts the load of the next scene.
class PlaceholderMenu : public Component {
public:
    std::string nextScene;
    UIText* clickCountText = nullptr;
    int clicks = 0;

    void OnClick() {
        ++clicks;
        clickCountText->text = "Clicks: " + std::to_string(clicks);
        if (auto* eng = Engine::Current()) eng->LoadSceneAsync(nextScene);
    }
};
} // namespace

void BuildPlaceholderScene(Scene& scene, const std::string& title, const std::string& nextScene) {
    {
        auto* cam = scene.Create("Main Camera")->AddComponent<Camera>();
        cam->background = {38, 52, 96, 255};
        SceneObject* canvas = AddCanvas(scene, "Canvas");
        SceneObject* panel = AddPanel(canvas, "placeholderPanel", Place::Center({900, 1100}), {}, {255, 255, 255, 40});
        TextStyle titleStyle;
        titleStyle.fontSize = 110;
        titleStyle.bold = true;
        titleStyle.outlineWidth = 6;
        AddText(panel, "titleText", Place::Top(220, 80), title, titleStyle);
        TextStyle body;
        body.fontSize = 56;
        auto* counter = AddText(panel, "clickCountText", Place::Center({800, 120}, {0, 40}), "Clicks: 0", body);
        TextStyle label;
        label.fontSize = 64;
        label.bold = true;
        auto* button = AddButton(panel, "nextButton", Place::Center({620, 170}, {0, -260}), "Go to " + nextScene,
                                 ButtonColor::Green, {}, label);
        auto* menu = scene.Create("placeholderMenu")->AddComponent<PlaceholderMenu>();
        menu->nextScene = nextScene;
        menu->clickCountText = counter;
        button->onClick.AddListener([menu] { menu->OnClick(); });
    }
}
