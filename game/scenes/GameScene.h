#pragma once
#include "game/data/Level.h"
#include "game/hud/HudWidgets.h"
#include "game/scenes/StorePanelUi.h"
#include "game/scenes/WordUi.h"

namespace engine {
class Scene;
class ScreenStack;
}  // namespace engine
class Board;
class GemTemplates;
class HouseAdView;
class JokerManager;
class LoadingScreen;
class MatchFinder;
class MyAdsManager;
class PlayerManager;
class RoundManager;
class UIManager;
class WordSlot;
class Words;

// Every part of one game scene, as the wiring made it.
struct GameSceneParts {
    Board* board = nullptr;
    MatchFinder* matchFinder = nullptr;
    PlayerManager* player = nullptr;
    JokerManager* jokers = nullptr;
    Words* words = nullptr;
    WordSlot* word = nullptr;
    RoundManager* round = nullptr;
    UIManager* ui = nullptr;
    MyAdsManager* ads = nullptr;
    LoadingScreen* loading = nullptr;
    HouseAdView* adView = nullptr;
    engine::ScreenStack* screens = nullptr;
    const GemTemplates* templates = nullptr;
    HudWidgets hud;
    StorePanelWidgets store;
    WordWidgets wordUi;
};

// The "Game" scene playing `world`: the camera, the board with its templates and background,
// the hidden word, the sound player and the saved-data keeper, the round and the HUD around
// them, each handed the parts it works with. This is the one place the game scene is wired:
// the registered scene and the test fixtures both build through it, so no part looks another
// up or stands in for a missing one. It runs as one creation batch: every part is wired before
// any creation step reads it.
GameSceneParts BuildGameScene(engine::Scene& scene, World world);

// The registered scene: the session's world (a script's `world` file), else the shipped one.
void BuildGameScene(engine::Scene& scene);
