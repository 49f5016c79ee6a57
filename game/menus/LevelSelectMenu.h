#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {
class RecycledItems;
class RectTransform;
class ScrollView;
}  // namespace engine
class LoadingScreen;

// The grid list of the level map: one button per level of the world, three to a row, scrolled
// at start to where the player has got to. Only the buttons in sight exist as objects (the
// list's RecycledItems hands them out), so hundreds of levels scroll as smoothly as ten.
class LevelSelectMenu : public engine::Component {
public:
    std::string mainMenu = "Main";
    engine::RecycledItems* levelButtons = nullptr;  // makes and places the buttons (scene data)
    engine::RectTransform* contentTransform = nullptr;
    int levelCount = 0;  // the world's length
    float contentSize = 0.f;
    engine::ScrollView* scrollRect = nullptr;
    LoadingScreen* loadingScreen = nullptr;

    static constexpr float kRowHeight = 400.f;
    static constexpr float kContentBase = 7500.f;
    static constexpr float kScrollStep = 450.f;

    static float ContentSizeFor(int levels);
    static float StartScrollFor(long long lastLevel, float contentSize);

    void Awake() override;
    void Start() override;
    void GotoMainMenu();

    void DumpState(nlohmann::json& dump) const override;

private:
    bool started_ = false;
};
