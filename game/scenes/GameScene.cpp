#include "game/scenes/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScreenStack.h"
#include "game/ads/HouseAdView.h"
#include "game/ads/MyAdsManager.h"
#include "game/board/Board.h"
#include "game/board/CameraPos.h"
#include "game/data/WorldLoad.h"
#include "game/hud/UIManager.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/Store.h"
#include "game/pieces/JokerManager.h"
#include "game/pieces/MatchFinder.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/RoundManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/AdOverlayUi.h"
#include "game/scenes/AdPlacementsScene.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/JokerButtonsUi.h"
#include "game/sound/SfxManager.h"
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

SceneObject* AddBackgroundLayer(Scene& scene, const ArtSet& art, const char* name, const char* picture, int order) {
    SceneObject* o = scene.Create(name);
    o->AddComponent<SpriteRenderer>(art.Picture(picture), Vec2{1.f, 1.f}, order);
    return o;
}
}  // namespace

GameSceneParts BuildGameScene(Scene& scene, World world) {
    const ArtSet& art = GameArt();
    GameSceneParts p;
    scene.BeginCreationBatch();

    auto* assets = scene.Create("GameAssets")->AddComponent<GameAssets>();
    GemPictures pictures;
    pictures.gem = [&art](int kind) { return art.GemPicture(kind); };
    pictures.picture = [&art](std::string_view name) { return art.Picture(name); };
    pictures.frames = [&art](std::string_view base) { return art.Frames(base); };
    assets->templates = std::make_unique<GemTemplates>(pictures);
    p.templates = assets->templates.get();

    scene.Create("SaveDataManager")->AddComponent<SaveDataManager>();
    static const SfxClips silent;  // no clips: every source plays nothing
    BuildSfxManager(*scene.Create("SfxManager"), GameSession::skipArtAndSound ? silent : SharedSfxClips());
    p.screens = &AddScreenStack(scene);

    // The word's row is made first so that the hidden word is drawn before the board deals
    // its first gems (word gems only come while the word has letters left to open); its
    // controller is added after the board, whose level it reads.
    SceneObject* canvas = AddCanvas(scene, "Canvas");
    p.wordUi = BuildWordUi(scene, canvas, &art);

    // The board reads its level in its creation step; everything that reads the board's size
    // (camera fit, word list, round time) is created after it.
    p.board = scene.Create("Board")->AddComponent<Board>();
    p.board->world = std::move(world);
    assets->templates->WireInto(*p.board);
    // Far sky over the whole view, a decorative middle layer, and the frame under the cells.
    p.board->bgObjTop = AddBackgroundLayer(scene, art, "bgObjTop", "bg_far", kFarOrder);
    p.board->bgObjBack = AddBackgroundLayer(scene, art, "bgObjBack", "bg_mid", kMidOrder);
    p.board->bgObj = AddBackgroundLayer(scene, art, "bgObj", "board_frame", kFrameOrder);
    p.board->wordMoveObject = MakeWordMoveTemplate(&art);

    p.matchFinder = scene.Create("MatchFinder")->AddComponent<MatchFinder>();
    p.player = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    p.jokers = scene.Create("JokerManager")->AddComponent<JokerManager>();
    p.jokers->board = p.board;
    p.jokers->playerManager = p.player;
    p.words = scene.Create("Words")->AddComponent<Words>();
    p.words->board = p.board;
    p.round = scene.Create("RoundManager")->AddComponent<RoundManager>(*p.board, *p.player);
    p.word = AddWordSlot(p.wordUi, p.board, p.words, *p.round);
    p.board->wordSlot = p.word;

    SceneObject* camObj = scene.Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->background = kSkyColor;
    camObj->AddComponent<CameraPos>();

    // The HUD's widgets, then the HUD itself with everything it works with.
    p.hud = BuildGameHud(scene, canvas, art);
    p.hud.jokers = BuildJokerButtons(p.hud.hud, art);
    WireJokerButtons(p.hud.jokers, *p.jokers);
    p.store = BuildStorePanel(p.hud.storeLayer, art);
    p.hud.storePanel = p.store.storePanel;
    p.hud.storeCloseButton = p.store.closeButton;
    p.loading = AddLoadingScreen(scene, &art);
    p.ads = scene.Create("MyAdsManager")->AddComponent<MyAdsManager>();
    p.ui = scene.Create("UIManager")
               ->AddComponent<UIManager>(
                   p.hud, UIManager::Collaborators{*p.board, *p.player, *p.round, *p.ads, *p.loading, *p.screens});
    p.round->uiMan = p.ui;
    p.ads->uiManager = p.ui;
    AddAdPlacements(scene, *p.ui);  // the ad network's own components, beside the HUD's facade
    p.adView = BuildAdOverlay(scene, art);

    scene.EndCreationBatch();
    return p;
}

void BuildGameScene(Scene& scene) { BuildGameScene(scene, LoadSessionWorld()); }
