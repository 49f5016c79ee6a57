#include "game/scenes/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ads/MyAdsManager.h"
#include "game/board/Board.h"
#include "game/board/CameraPos.h"
#include "game/data/WorldLoad.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/SaveDataManager.h"
#include "game/pieces/JokerManager.h"
#include "game/pieces/MatchFinder.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/RoundManager.h"
#include "game/round/SfxManager.h"
#include "game/round/UIManager.h"
#include "game/scenes/AdOverlayUi.h"
#include "game/scenes/AdPlacementsScene.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/JokerButtonsUi.h"
#include "game/scenes/StorePanelUi.h"
#include "game/scenes/WordUi.h"
#include "game/words/Words.h"

using namespace engine;

namespace {
// Tuning values of the scene.
constexpr int kFarOrder = -30, kMidOrder = -20, kFrameOrder = -10;  // behind every tile
constexpr Color kSkyColor{44, 30, 84, 255};

World LoadSessionWorld() {
    if (!GameSession::worldPath.empty()) return LoadWorld(GameSession::worldPath, {});
    return LoadShippedWorld();
}

SceneObject* AddBackgroundLayer(Scene& scene, const char* name, const char* picture, int order) {
    SceneObject* o = scene.Create(name);
    o->AddComponent<SpriteRenderer>(GameArt().Picture(picture), Vec2{1.f, 1.f}, order);
    return o;
}
} // namespace

void BuildGameScene(Scene& scene) {
    const ArtSet& art = GameArt();

    auto* assets = scene.Create("GameAssets")->AddComponent<GameAssets>();
    GemPictures pictures;
    pictures.gem = [&art](int kind) { return art.GemPicture(kind); };
    pictures.picture = [&art](std::string_view name) { return art.Picture(name); };
    pictures.frames = [&art](std::string_view base) { return art.Frames(base); };
    assets->templates = std::make_unique<GemTemplates>(pictures);

    scene.Create("SaveDataManager")->AddComponent<SaveDataManager>();
    static const SfxClips silent;  // no clips: every source plays nothing
    BuildSfxManager(*scene.Create("SfxManager"), GameSession::skipArtAndSound ? silent : SharedSfxClips());

    // The word's row is made first so that the hidden word is drawn before the board deals
    // its first gems (word gems only come while the word has letters left to open); its
    // controller is added after the board, whose level it reads.
    SceneObject* canvas = AddCanvas(scene, "Canvas");
    WordWidgets wordUi = BuildWordUi(scene, canvas, &art);

    // The board reads its level in its creation step; everything that reads the board's size
    // (camera fit, word list, round time) is created after it.
    SceneObject* boardObj = scene.Create("Board");
    auto* board = boardObj->AddComponent<Board>();
    board->world = LoadSessionWorld();
    assets->templates->WireInto(*board);
    // Far sky over the whole view, a decorative middle layer, and the frame under the cells.
    board->bgObjTop = AddBackgroundLayer(scene, "bgObjTop", "bg_far", kFarOrder);
    board->bgObjBack = AddBackgroundLayer(scene, "bgObjBack", "bg_mid", kMidOrder);
    board->bgObj = AddBackgroundLayer(scene, "bgObj", "board_frame", kFrameOrder);
    board->wordMoveObject = MakeWordMoveTemplate(&art);

    scene.Create("MatchFinder")->AddComponent<MatchFinder>();
    auto* player = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    auto* jokers = scene.Create("JokerManager")->AddComponent<JokerManager>();
    jokers->board = board;
    auto* words = scene.Create("Words")->AddComponent<Words>();
    auto* round = scene.Create("RoundManager")->AddComponent<RoundManager>();
    auto* ui = scene.Create("UIManager")->AddComponent<UIManager>();
    auto* ads = scene.Create("MyAdsManager")->AddComponent<MyAdsManager>();
    ads->uiManager = ui;
    ui->myAdsManager = ads;
    AddAdPlacements(scene, ui);  // the ad network's own components, beside the HUD's facade
    board->wordSlot = AddWordSlot(wordUi, board, words);

    SceneObject* camObj = scene.Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->background = kSkyColor;
    camObj->AddComponent<CameraPos>();

    HudWidgets hud = BuildGameHud(scene, canvas, art);
    JokerButtonWidgets jokerButtons = BuildJokerButtons(hud.hud, art);
    WireJokerButtons(jokerButtons, *jokers);
    StorePanelWidgets store = BuildStorePanel(hud.storeLayer, art);
    LoadingScreen* loading = AddLoadingScreen(scene, &art);
    WireGameHud(hud, *ui, *round, {&jokerButtons, store.storePanel, loading, player});
    BuildAdOverlay(scene, art);
}
