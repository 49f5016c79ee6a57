#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine
class HowTo;

// The main menu: one panel in front at a time (the main buttons, the store, the rewards or the
// how-to pages), the diamond balance and the sum of best scores, the language switch, and the
// start button that leaves for the level map behind the loading overlay. The panels that
// replace the main one go on the scene's screen stack, so the back key closes them.
class Menu : public engine::Component {
public:
    engine::SceneObject* mainPanel = nullptr;
    engine::SceneObject* storePanel = nullptr;
    engine::SceneObject* rewardsPanel = nullptr;
    engine::SceneObject* howToPanel = nullptr;
    engine::SceneObject* howToEn = nullptr;
    engine::SceneObject* howToTr = nullptr;
    std::string levelToLoad = "LevelMap";
    engine::UIText* textDiamond = nullptr;
    engine::UIText* textTotalScore = nullptr;
    engine::UIText* howtoPlayText = nullptr;
    int worldLevelCount = 0;  // the world's length: only it is used here
    int scoreCount = 0;       // best scores of the world's levels, summed once a visit
    engine::SceneObject* languageEn = nullptr;
    engine::SceneObject* languageTr = nullptr;
    engine::SceneObject* loadingScreen = nullptr;
    engine::UIImage* loadingBarFill = nullptr;

    void Awake() override;  // time scale back to 1 (a game left from its pause panel stops it)
    void Start() override;  // ad layer, language, sound, diamond and score texts

    void LanguageCheck();
    void LanguageChange();
    void StartGame();
    void OpenStore();
    void CloseStore();
    void OpenRewards();
    void CloseRewards();
    void HowtoPanelOpen();
    void CloseHowToPanel();
    void ExitGame();

    // The loading overlay shown and following the load until the scene is replaced.
    engine::Routine LoadSceneAsync(std::string sceneName);

    void DumpState(nlohmann::json& dump) const override;

private:
    void RefreshDiamondText();
    // The store, rewards and how-to panels stand in front of the main panel.
    void OpenPanel(engine::SceneObject* panel, void (Menu::*close)());
    void ClosePanel(engine::SceneObject* panel);
    bool loading_ = false;
};

// Shows one of three backgrounds, picked at random when the menu first shows.
class BgChange : public engine::Component {
public:
    engine::SpritePtr spriteOne, spriteTwo, spriteThree;
    engine::UIImage* bgImage = nullptr;
    int picked = -1;

    void Start() override { Image_Change(); }
    void Image_Change();
};
