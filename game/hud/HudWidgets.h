#pragma once

namespace engine {
class Animator;
class SceneObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The HUD's four joker buttons, each with its count label. The buttons are the design's
// `objDinamit`, `objLollipop`, `objFirework` and `objHand`; the labels are the HUD's
// `dinamitText`, `lollipopText`, `fireworkText` and `handText`.
struct JokerButtonWidgets {
    engine::SceneObject* row = nullptr;  // "jokerButtons", the container
    engine::UIButton* objDinamit = nullptr;
    engine::UIButton* objLollipop = nullptr;
    engine::UIButton* objFirework = nullptr;
    engine::UIButton* objHand = nullptr;
    engine::UIText* dinamitText = nullptr;
    engine::UIText* lollipopText = nullptr;
    engine::UIText* fireworkText = nullptr;
    engine::UIText* handText = nullptr;
};

// Every widget of the game scene's HUD and panels, named as the scene's objects are named.
// Declared once: the builders in game/scenes fill it, and UIManager holds it as it is. The HUD
// takes a strip of kTopBand canvas units at the top; the joker buttons take the bottom, and the
// board and the hidden word go between.
struct HudWidgets {
    // heads-up display; the joker buttons' row belongs under `hud`, and the in-game store panel
    // under `storeLayer`, which draws over the HUD and under every other panel
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* storeLayer = nullptr;
    engine::SceneObject* topBar = nullptr;  // "topBar": the strip of the HUD's top rows
    engine::UIText* timeText = nullptr;
    engine::Animator* timeAnim = nullptr;
    engine::UIText* levelText = nullptr;
    engine::UIText* diamondText = nullptr;
    engine::UIText* diamondTextTotal = nullptr;
    engine::UIButton* pauseButton = nullptr;
    engine::UIButton* storeButton = nullptr;
    engine::UIButton* shuffleButton = nullptr;

    // start panel
    engine::SceneObject* startGamePanel = nullptr;
    engine::UIText* levelTextStart = nullptr;
    engine::UIButton* startButton = nullptr;
    engine::SceneObject* particleGo = nullptr;

    // completed panel
    engine::SceneObject* roundCompleted = nullptr;
    engine::UIText* levelTextCompleted = nullptr;
    engine::UIText* scoreText = nullptr;
    engine::UIText* completedDiamondText = nullptr;
    engine::UIImage* winScore1 = nullptr;
    engine::UIImage* winScore2 = nullptr;
    engine::UIImage* winScore3 = nullptr;
    engine::UIButton* completedNextButton = nullptr;
    engine::UIButton* completedReplyButton = nullptr;
    engine::UIButton* watchAdsforx2 = nullptr;

    // round-over panel
    engine::SceneObject* roundOverScreen = nullptr;
    engine::UIText* levelTextOver = nullptr;
    engine::UIText* notCompletedAnswerText = nullptr;
    engine::UIButton* roundOverReplyButton = nullptr;
    engine::UIButton* roundOverMainButton = nullptr;
    engine::UIButton* watchAdsforTimeButton = nullptr;

    // pause panel
    engine::SceneObject* pausePanel = nullptr;
    engine::SceneObject* pauseClose = nullptr;  // shown while sound is on
    engine::SceneObject* pauseOpen = nullptr;   // shown while sound is off
    engine::UIButton* pauseContinueButton = nullptr;
    engine::UIButton* pauseExitButton = nullptr;
    engine::UIButton* pauseHomeButton = nullptr;
    engine::UIButton* pauseSoundCloseButton = nullptr;
    engine::UIButton* pauseSoundOpenButton = nullptr;

    // timed diamond offer
    engine::SceneObject* adsRewardPanel = nullptr;
    engine::UIText* adsRewardText = nullptr;
    engine::UIButton* adsrewardButton = nullptr;

    // built by their own builders, under `hud` and `storeLayer`
    JokerButtonWidgets jokers;
    engine::SceneObject* storePanel = nullptr;
    engine::UIButton* storeCloseButton = nullptr;

    static constexpr float kTopBand = 270.f;
};
