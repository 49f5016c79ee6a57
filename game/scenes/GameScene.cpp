#include "game/scenes/GameScene.h"

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/board/Board.h"
#include "game/board/CameraPos.h"
#include "game/data/WorldLoad.h"
#include "game/menus/SaveDataManager.h"
#include "game/pieces/MatchFinder.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/SfxManager.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/GameSession.h"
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

// Until the round flow exists, this does to the board what starting a round will do.
class StartControl : public Component {
public:
    Board* board = nullptr;
    SceneObject* panel = nullptr;
    void StartGameNow() {
        board->currentState = Board::BoardState::move;
        board->ShuffleCheck();
        panel->SetActive(false);
    }
};

void AddStartPanel(Scene& scene, SceneObject* canvas, Board* board) {
    const ArtSet& art = GameArt();
    SceneObject* panel = AddPanel(canvas, "startGamePanel", Place::Center({860, 560}), art.Picture("panel"),
                                  Color::White());
    TextStyle title;
    title.fontSize = 84;
    title.bold = true;
    title.outlineWidth = 5;
    AddText(panel, "levelTextStart", Place::Top(160, 60), "Level " + std::to_string(board->level + 1), title);
    TextStyle label;
    label.fontSize = 64;
    label.bold = true;
    auto* start = AddButton(panel, "startButton", Place::Center({460, 160}, {0, -90}), "Play", ButtonColor::Green,
                            art.Picture("button_green"), label);
    auto* control = scene.Create("StartControl")->AddComponent<StartControl>();
    control->board = board;
    control->panel = panel;
    start->onClick.AddListener([control] { control->StartGameNow(); });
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
    BuildSfxManager(*scene.Create("SfxManager"));

    // The board reads its level in its creation step; everything that reads the board's size
    // (camera fit, word list) is created after it.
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
    scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    auto* words = scene.Create("Words")->AddComponent<Words>();

    SceneObject* camObj = scene.Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->background = kSkyColor;
    camObj->AddComponent<CameraPos>();

    SceneObject* canvas = AddCanvas(scene, "Canvas");
    WordWidgets wordUi = BuildWordUi(scene, canvas, &art);
    board->wordSlot = AddWordSlot(wordUi, board, words);
    AddStartPanel(scene, canvas, board);
}
