#pragma once

namespace engine {
class Animator;
class Scene;
class SceneObject;
class UIButton;
class UIImage;
class UIText;
} // namespace engine
class ArtSet;
class LoadingScreen;
class PlayerManager;
struct JokerButtonWidgets;
class RoundManager;
class UIManager;

// Every widget of the game scene's HUD and panels, named as the scene's objects are named.
// The HUD takes a strip of kTopBand canvas units at the top; the joker buttons (their own
// builder) take the bottom, and the board and the hidden word go between.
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
    engine::SceneObject* pauseClose = nullptr;
    engine::SceneObject* pauseOpen = nullptr;
    engine::UIButton* pauseContinueButton = nullptr;
    engine::UIButton* pauseExitButton = nullptr;
    engine::UIButton* pauseHomeButton = nullptr;
    engine::UIButton* pauseSoundCloseButton = nullptr;
    engine::UIButton* pauseSoundOpenButton = nullptr;

    // timed diamond offer
    engine::SceneObject* adsRewardPanel = nullptr;
    engine::UIText* adsRewardText = nullptr;
    engine::UIButton* adsrewardButton = nullptr;

    static constexpr float kTopBand = 270.f;
};

// The parts of the game screen that other builders make and the HUD controller needs.
struct HudNeighbours {
    const JokerButtonWidgets* jokerButtons = nullptr;  // their count labels are the HUD's
    engine::SceneObject* storePanel = nullptr;         // its `storeCloseButton` is bound here
    LoadingScreen* loadingScreen = nullptr;            // else the HUD finds one by type
    PlayerManager* playerManager = nullptr;            // else the HUD finds it by type
};

// Builds the HUD, then the panels over it (store layer, start, completed, round-over, the
// diamond offer, pause: later ones draw over earlier ones), under `canvas`. Only the start
// panel is shown.
HudWidgets BuildGameHud(engine::Scene& scene, engine::SceneObject* canvas, const ArtSet& art);

// Hands the widgets to the HUD and the round, and binds the controls the scene binds (start,
// the three rewarded offers, shuffle, the store's open and close). The ten panel buttons are
// bound by UIManager itself when it starts.
void WireGameHud(const HudWidgets& hud, UIManager& ui, RoundManager& round, const HudNeighbours& neighbours = {});
