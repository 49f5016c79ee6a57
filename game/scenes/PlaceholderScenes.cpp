#include "game/scenes/PlaceholderScenes.h"

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "game/data/UiText.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/PolicyDialogsUi.h"

using namespace engine;

namespace {
// Counts clicks and starts the load of the next scene.
class PlaceholderMenu : public Component {
public:
    std::string nextScene;
    UIText* clickCountText = nullptr;
    int clicks = 0;

    // The counter text is used without a null check, so `clickCountText` must be set before the
    // first press. The count goes up even when there is no current engine; only the load is
    // skipped then.
    void OnClick() {
        ++clicks;
        clickCountText->text = "Clicks: " + std::to_string(clicks);
        if (auto* eng = Engine::Current()) eng->LoadSceneAsync(nextScene);
    }
};
} // namespace

SceneObject* BuildPlaceholderScene(Scene& scene, const std::string& title, const std::string& buttonLabel,
                                   const std::string& nextScene) {
    const ArtSet& art = GameArt();
    auto* cam = scene.Create("Main Camera")->AddComponent<Camera>();
    cam->background = {38, 52, 96, 255};
    SceneObject* canvas = AddCanvas(scene, "Canvas");
    AddImage(canvas, "background", Place::Fill(), art.Picture("bg_far"));
    SceneObject* panel = AddPanel(canvas, "placeholderPanel", Place::Center({900, 1000}), art.Picture("panel"),
                                  Color::White());
    TextStyle titleStyle;
    titleStyle.fontSize = 110;
    titleStyle.bold = true;
    titleStyle.color = {92, 46, 140, 255};
    AddText(panel, "titleText", Place::Top(220, 110), title, titleStyle);
    TextStyle body;
    body.fontSize = 56;
    body.color = {110, 80, 150, 255};
    auto* counter = AddText(panel, "clickCountText", Place::Center({700, 120}, {0, 30}), "Clicks: 0", body);
    TextStyle label;
    label.fontSize = 64;
    label.bold = true;
    auto* button = AddButton(panel, "nextButton", Place::Center({620, 170}, {0, -230}), buttonLabel,
                             ButtonColor::Plain, art.Picture("button_green"), label);
    auto* menu = scene.Create("placeholderMenu")->AddComponent<PlaceholderMenu>();
    menu->nextScene = nextScene;
    menu->clickCountText = counter;
    // The pointer is captured by value because the local `menu` is gone once this function
    // returns, while the listener stays with the button.
    button->onClick.AddListener([menu] { menu->OnClick(); });
    return canvas;
}

void BuildPlaceholderMain(Scene& scene) {
    SceneObject* canvas = BuildPlaceholderScene(scene, "Lexidrop", "Play", "LevelMap");
    const ArtSet& art = GameArt();
    TextStyle label;
    label.fontSize = 52;
    label.bold = true;
    label.outlineWidth = 4.f;
    label.outlineColor = {40, 16, 70, 220};
    // The window is 1000 high and centred, so its bottom edge is at -500; this button spans -570
    // to -710 and so stands 70 below it.
    auto* consent = AddButton(canvas, "consentButton", Place::Center({460, 140}, {0, -640}), "", ButtonColor::Plain,
                              art.Picture("button_purple"));
    consent->object().GetComponent<UIImage>()->color = Color::White();
    UIImage* shield = AddImage(&consent->object(), "", Place::At({0.f, 0.5f}, {96, 96}, {30, 4}), art.Picture("icon_privacy"));
    // The picture lies on top of the button, so it must let presses through.
    shield->raycastTarget = false;
    shield->preserveAspect = true;
    AddText(&consent->object(), "", Place::Fill(Padding{130, 30, 10, 18}), uitext::Get("privacy.button"), label);
    BuildPolicyDialogs(scene, consent);
}
