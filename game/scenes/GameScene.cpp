#include "game/scenes/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIButton.h"
#include "game/ads/HouseAdView.h"
#include "game/ads/MyAdsManager.h"
#include "game/board/Board.h"
#include "game/board/CameraPos.h"
#include "game/board/IdleHint.h"
#include "game/board/ScreenFit.h"
#include "game/data/WorldLoad.h"
#include "game/hud/UIManager.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/Store.h"
#include "game/music/MusicPlayer.h"
#include "game/pieces/JokerManager.h"
#include "game/pieces/MatchFinder.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/RoundManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/AdOverlayUi.h"
#include "game/scenes/AdPlacementsScene.h"
#include "game/scenes/ConfirmDialogUi.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/GuideUi.h"
#include "game/scenes/JokerButtonsUi.h"
#include "game/scenes/LetterKeyboardUi.h"
#include "game/scenes/SettingsPanel.h"
#include "game/scenes/SettingsPanelUi.h"
#include "game/sound/SfxManager.h"
#include "game/words/WordSlot.h"
#include "game/words/Words.h"

using namespace engine;

namespace {
// Tuning values of the scene.
constexpr int kFarOrder = -30, kMidOrder = -20, kFrameOrder = -10;  // behind every tile
constexpr Color kSkyColor{44, 30, 84, 255};
constexpr float kIdleHintDelay = 5.f;  // seconds without a move before the board shows one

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
    BuildSfxManager(*scene.Create("SfxManager"), SharedSfxClips());  // synthesised when first sounded
    scene.Create("MusicPlayer")->AddComponent<MusicPlayer>()->loop = "gameLoop";
    p.screens = &AddScreenStack(scene);

    // The word's row is made first so that the hidden word is drawn before the board deals
    // its first gems (word gems only come while the word has letters left to open); its
    // controller is added after the board, whose level it reads.
    SceneObject* canvas = AddCanvas(scene, "Canvas");
    // Laid out for a phone held upright; a wider window follows its height, so the rows keep
    // the room between them that the board needs.
    canvas->GetComponent<Canvas>()->matchWhenWider = 1.f;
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
    auto* hint = scene.Create("IdleHint")->AddComponent<IdleHint>();
    hint->board = p.board;
    hint->delay = kIdleHintDelay;
    // The game's own letter keyboard for the answer, for phones that have no keys.
    BuildLetterKeyboard(scene, &art, p.words, p.wordUi.answerField,
                        {p.wordUi.answerButton ? &p.wordUi.answerButton->object() : nullptr});

    SceneObject* camObj = scene.Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->background = kSkyColor;
    camObj->AddComponent<CameraPos>();
    auto* fit = camObj->AddComponent<ScreenFit>();
    fit->board = p.board;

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

    // Over the HUD's panels: the first-level guide, the settings (from the pause panel) and the
    // quit question; the ad card over them all.
    BuildFirstLevelGuide(scene, art);
    SceneObject* settingsCanvas = AddCanvas(scene, "settingsCanvas", 700);
    SettingsPanel* settings = BuildSettingsPanel(settingsCanvas, art);
    // The pause panel's sound button shows the switch as it was; redrawn when the panel closes.
    settings->onClosed = [ui = p.ui] {
        if (ui->paused()) ui->OpenPause();
    };
    if (SceneObject* open = scene.FindIncludingInactive("settingsButton"))
        if (auto* button = open->GetComponent<UIButton>())
            button->onClick.AddListener([settings] { settings->Open(); });
    BuildConfirmDialog(scene, art);
    p.adView = BuildAdOverlay(scene, art);

    // What the board keeps clear of: the top bar and the word's slots above it (the slots may
    // shrink over a tall board), the answer and the joker buttons below.
    fit->topRows = {{p.hud.topBar}, {p.wordUi.slotsRow, WordSlot::kSmallestRow}};
    fit->bottomRows = {{p.wordUi.answerField ? &p.wordUi.answerField->object() : nullptr},
                       {p.wordUi.answerButton ? &p.wordUi.answerButton->object() : nullptr},
                       {p.hud.jokers.row}};

    scene.EndCreationBatch();
    return p;
}

void BuildGameScene(Scene& scene) { BuildGameScene(scene, LoadSessionWorld()); }
