/*
 * Builds the level choice in two forms under one top bar: a three-column grid of tiles and a
 * winding path of nodes, both scroll views whose items come from a `RecycledItems`. Either form
 * has a maker that builds an item without knowing its level and a place function that turns an
 * index into a spot in the content. The map has a further step that shapes an item's trail and
 * scenery for its index. `BuildLevelMapScene` reads the level count once, gives it to both forms,
 * and wires the bar's buttons last, when the list and the layout switch they call are filled in.
 */
#include "game/scenes/LevelMapScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RecycledItems.h"
#include "engine/ui/ScreenStack.h"
#include "game/art/ArtSet.h"
#include "game/menus/LevelChange.h"
#include "game/menus/LevelSelectButton.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/MapView.h"
#include "game/music/MusicPlayer.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/MenuLooks.h"
#include "game/scenes/SessionData.h"
#include "game/sound/SfxManager.h"

using namespace engine;
using namespace menulooks;

namespace {

// Height of the top bar. Both scroll views are inset by the same amount, so their items do not
// scroll beneath it.
constexpr float kTopBand = 210.f;

// ---- grid list ---------------------------------------------------------------------------------
constexpr Vec2 kGridItem{300.f, 370.f};
// 40 more than a tile's width, which is the gap between columns; the outer tiles end 340 + 150 =
// 490 to either side of the middle.
constexpr float kGridColumnStep = 340.f;
constexpr float kGridFirstRow = 230.f;  // centre of the first row, down from the content's top

// Centre of tile `i` in the content: x from the middle line, y down from the top. Tiles fill a row
// from left to right, so index 4 gives column 4 % 3 - 1 = 0 and row 4 / 3 = 1, the middle of the
// second row. `i` counts from 0 and must not be negative.
Vec2 GridPlace(int i) {
    return {float(i % 3 - 1) * kGridColumnStep, kGridFirstRow + float(i / 3) * LevelSelectMenu::kRowHeight};
}

// Three stars in a row, `filled` of them gold: one of the grid button's star pictures.
SceneObject* StarRow(const ArtSet& art, SceneObject* parent, const std::string& name, int filled) {
    SceneObject* row = AddNode(parent, name, Place::At({0.5f, 1.f}, {260.f, 100.f}, {0.f, 40.f}));
    for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 gives x = -82, 0, 82. The middle star stands 12 higher and the outer two
        // turn by 14 and -14, so the row forms an arc.
        const float x = float(k - 1) * 82.f, y = k == 1 ? 12.f : 0.f;
        UIImage* star =
            Decor(row, Place::Center({86.f, 86.f}, {x, y}), art.Picture(k < filled ? "icon_star" : "icon_star_empty"));
        star->object().rotation = float(1 - k) * 14.f;
    }
    return row;
}

// Builds one tile with all its parts and hands them to its `LevelSelectButton`. The level is not
// known yet: "1" and "0" are only starting texts, and every star row, the lock and the score pill
// exist from the start, whatever the level will need.
SceneObject* MakeGridButton(const ArtSet& art, SceneObject& content) {
    UIButton* button = AddButton(&content, "", Place::Center(kGridItem), "", ButtonColor::Plain, {}, {});
    SceneObject* o = &button->object();
    // Only the colour is cleared; the image component stays on the item. The pictures laid over it
    // come from `Decor`, which lets presses through to the button.
    if (auto* img = o->GetComponent<UIImage>()) img->color = {0, 0, 0, 0};
    // A locked tile has its own grey picture; the engine's fade on top would wash it out.
    button->disabledTint = {1.f, 1.f, 1.f, 1.f, 0.f};
    auto* b = o->AddComponent<LevelSelectButton>();
    b->buttonPlay = button;
    b->tile = Decor(o, Place::At({0.5f, 1.f}, {290.f, 290.f}, {0.f, -20.f}), art.Picture("level_tile"));
    // One image serves all three states: these are the sprites to swap into `tile`, which starts
    // with the open one.
    b->openPicture = art.Picture("level_tile");
    b->donePicture = art.Picture("level_tile_done");
    b->lockedPicture = art.Picture("level_tile_locked");
    SceneObject* tile = &b->tile->object();
    b->textLevel = AddText(tile, "textLevel", Place::Fill(Padding{20.f, 20.f, 50.f, 60.f}), "1",
                           Style(120.f, Color::White(), true, 7.f));
    // The three rows take the same place on the tile and differ only in how many stars are gold.
    b->star1 = StarRow(art, tile, "star1", 1);
    b->star2 = StarRow(art, tile, "star2", 2);
    b->star3 = StarRow(art, tile, "star3", 3);
    b->locked = &Decor(tile, Place::At({1.f, 0.f}, {110.f, 110.f}, {-10.f, 10.f}), art.Picture("icon_lock"))->object();
    b->imageScore = AddNode(o, "imageScore", Place::At({0.5f, 0.f}, {250.f, 72.f}, {0.f, 4.f}));
    UIImage* pill = b->imageScore->AddComponent<UIImage>(art.Picture("pill"));
    // The pill is not made by `Decor`, so it has to be told here not to catch presses meant for
    // the button.
    pill->raycastTarget = false;
    b->textScore = AddText(b->imageScore, "textScore", Place::Fill(Padding{20.f, 20.f, 6.f, 6.f}), "0",
                           Style(46.f, Color::White(), true, 0.f));
    button->onClick.AddListener([b] { b->LoadLevel(); });
    return o;
}

// ---- map view ------------------------------------------------------------------------------
constexpr Vec2 kMapItem{250.f, 330.f};
// Less than the 330 an item is high, so neighbouring items overlap by 70 and it matters which one
// draws on top.
constexpr float kMapStep = 260.f;    // between two levels along the path, upwards
constexpr float kMapBottom = 330.f;  // from the content's bottom to level 1
constexpr float kMapTop = 420.f;     // above the last level
constexpr float kMapSwing = 250.f;   // how far the path winds to each side
// A full swing to the right and left takes 2 pi / 0.85, about 7.4 levels.
constexpr float kMapWave = 0.85f;    // radians of the winding per level
// Must be at least 2, as `ArrangeMapButton` divides by one less than this.
constexpr int kTrailDots = 3;

// There is one step fewer than there are levels: 10 levels give 330 + 420 + 9 * 260 = 3090.
// Without the `max`, a count of 0 would take a step off the two margins.
float MapContentHeight(int levels) { return kMapBottom + kMapTop + float(std::max(levels - 1, 0)) * kMapStep; }

// Where the path is at level position t (0 at level 1, fractions between levels).
Vec2 PathAt(float t, float contentHeight) {
    // y runs down from the content's top, so a larger t gives a smaller y and the path climbs.
    // With 10 levels, level 1 lies at 3090 - 330 = 2760 and the last (t = 9) at 2760 - 2340 = 420,
    // just `kMapTop`. That holds only if `contentHeight` is what `MapContentHeight` gave for the
    // same count.
    return {kMapSwing * std::sin(t * kMapWave), contentHeight - kMapBottom - t * kMapStep};
}

// The node's path-dependent parts: the trail to the next level and a piece of scenery.
class MapNodeLooks : public Component {
public:
    std::vector<SceneObject*> dots;
    UIImage* scenery = nullptr;
    SpritePtr sceneryPictures[3];
};

// Builds one node of the path, again without a level. The parts that depend on the path go into
// `MapNodeLooks` for `ArrangeMapButton`, the ones that show a level's state into `MapButton`.
SceneObject* MakeMapButton(const ArtSet& art, SceneObject& content) {
    UIButton* button = AddButton(&content, "", Place::Center(kMapItem), "", ButtonColor::Plain, {}, {});
    SceneObject* o = &button->object();
    if (auto* img = o->GetComponent<UIImage>()) img->color = {0, 0, 0, 0};
    button->disabledTint = {1.f, 1.f, 1.f, 1.f, 0.f};
    auto* looks = o->AddComponent<MapNodeLooks>();
    // Scenery and trail dots are created before the node picture so that they lie beneath it.
    // Their places here are provisional; `ArrangeMapButton` moves them.
    looks->scenery = Decor(o, Place::Center({170.f, 210.f}), art.Picture("map_tree"));
    looks->sceneryPictures[0] = art.Picture("map_tree");
    looks->sceneryPictures[1] = art.Picture("map_bush");
    looks->sceneryPictures[2] = art.Picture("map_cane");
    for (int k = 0; k < kTrailDots; ++k)
        looks->dots.push_back(&Decor(o, Place::Center({40.f, 40.f}), art.Picture("map_trail"))->object());

    // No click listener is added here, unlike on the grid's tile: `MapButton` is given the button
    // itself.
    auto* b = o->AddComponent<MapButton>();
    b->button = button;
    b->activeMark = AddNode(o, "activeMark", Place::Center({250.f, 250.f}, {0.f, -20.f}));
    Decor(b->activeMark, Place::Fill(), art.Picture("fx_sparkle"))->color = {255, 255, 255, 150};
    // Low enough to stay clear of the next node up the path, which draws over it.
    Decor(b->activeMark, Place::Center({100.f, 100.f}, {0.f, 128.f}), art.Picture("map_marker"));
    b->node = Decor(o, Place::Center({200.f, 200.f}, {0.f, -20.f}), art.Picture("map_node"));
    b->passedPicture = art.Picture("map_node");
    b->activePicture = art.Picture("map_node_active");
    b->lockedPicture = art.Picture("map_node_locked");
    SceneObject* node = &b->node->object();
    b->numberText = AddText(node, "numberText", Place::Fill(Padding{30.f, 30.f, 40.f, 50.f}), "1",
                            Style(82.f, Color::White(), true, 6.f));
    b->lockImage = &Decor(node, Place::Fill(Padding{52.f, 52.f, 44.f, 60.f}), art.Picture("icon_lock"))->object();
    // Pointers to members let one loop build the three stars and store each in its own field of
    // `MapButton`.
    const struct {
        SceneObject* MapButton::*slot;
        Vec2 at;
        float size, turn;
    } stars[] = {{&MapButton::leftStar, {-70.f, 92.f}, 72.f, 22.f},
                 {&MapButton::middleStar, {0.f, 118.f}, 84.f, 0.f},
                 {&MapButton::rightStar, {70.f, 92.f}, 72.f, -22.f}};
    for (const auto& s : stars) {
        UIImage* star = Decor(node, Place::Center({s.size, s.size}, s.at), art.Picture("icon_star"));
        star->object().rotation = s.turn;
        b->*s.slot = &star->object();
    }
    b->scoreFrame = AddNode(o, "scoreFrame", Place::At({0.5f, 0.f}, {210.f, 62.f}, {0.f, 0.f}));
    UIImage* pill = b->scoreFrame->AddComponent<UIImage>(art.Picture("pill"));
    pill->raycastTarget = false;
    b->scoreText = AddText(b->scoreFrame, "scoreText", Place::Fill(Padding{16.f, 16.f, 4.f, 4.f}), "",
                           Style(40.f, Color::White(), true, 0.f));
    return o;
}

// Fits an item to level `index`, counted from 0. It sets visibility, picture and place anew on
// each call, so nothing is left over from an index the item had before.
void ArrangeMapButton(SceneObject& item, int index, int levels, float contentHeight) {
    auto* looks = item.GetComponent<MapNodeLooks>();
    if (!looks) return;
    const Vec2 here = PathAt(float(index), contentHeight);
    const bool last = index + 1 >= levels;
    for (int k = 0; k < int(looks->dots.size()); ++k) {
        SceneObject* dot = looks->dots[size_t(k)];
        // The last level has no next node to lead to. The flag is set in both cases, because an
        // item hidden for the last level may be arranged for another one later.
        dot->SetActive(!last);
        // Kept clear of both nodes: from a third of the way to two thirds.
        const Vec2 at = PathAt(float(index) + 0.34f + 0.32f * float(k) / float(kTrailDots - 1), contentHeight);
        // Content y runs down but the anchored y runs up, hence here.y - at.y; the 20 matches the
        // node picture's shift below the item's centre. The dots stand at 0.34, 0.5 and 0.66 of
        // the way, so the first is 0.34 * 260 - 20 = 68.4 above the centre.
        if (auto* rt = dot->GetComponent<RectTransform>()) rt->anchoredPosition = {at.x - here.x, here.y - at.y - 20.f};
    }
    // Scenery on every other level, on the side the path has swung away from.
    const bool scenery = index % 2 == 0;
    looks->scenery->object().SetActive(scenery);
    if (scenery) {
        // An x of exactly 0 counts as left, so level 1 has its scenery on the right.
        const float side = here.x > 0.f ? -1.f : 1.f;
        // Only even indices get here, so index / 2 numbers the decorated levels: 0, 2 and 4 show
        // tree, bush and cane, and 6 starts again.
        looks->scenery->sprite = looks->sceneryPictures[(index / 2) % 3];
        // Taking off here.x cancels the node's own swing, so the scenery stands 360 from the
        // content's middle line. The height varies by index yet stays the same for a level: index
        // 2 gives 30 + 74 % 60 = 44.
        if (auto* rt = looks->scenery->object().GetComponent<RectTransform>())
            rt->anchoredPosition = {side * 360.f - here.x, 30.f + float((index * 37) % 60)};
    }
}

// Each layout toggle shows on the layout it leaves.
class LayoutToggles : public Component {
public:
    SceneObject* grid = nullptr;
    SceneObject* toGrid = nullptr;
    SceneObject* toMap = nullptr;
    // Follows the grid's state instead of being told of a switch, so it is right whoever shows or
    // hides the panel. `SetActive` is called only when a toggle is in the wrong state.
    void Update() override {
        const bool gridShown = grid->activeSelf();
        if (toGrid->activeSelf() == gridShown) toGrid->SetActive(!gridShown);
        if (toMap->activeSelf() != gridShown) toMap->SetActive(gridShown);
    }
};

}  // namespace

// Creates the shared services first, then the two layouts, the bar and the loading overlay, and
// joins them at the end. Both layouts are hidden on return; showing one is left to `LevelChange`.
void BuildLevelMapScene(Scene& scene) {
    const ArtSet& art = GameArt();
    scene.Create("SaveDataManager")->AddComponent<SaveDataManager>();
    BuildSfxManager(*scene.Create("SfxManager"));
    scene.Create("MusicPlayer")->AddComponent<MusicPlayer>()->loop = "menuLoop";
    ScreenStack& stack = AddScreenStack(scene);
    auto* cam = scene.Create("Main Camera")->AddComponent<Camera>();
    cam->background = {88, 170, 96, 255};
    // The single source for both content heights, the path and the level counts of list and map,
    // which have to agree.
    const int levels = SessionWorldLength();

    SceneObject* canvas = AddCanvas(scene, "Canvas");
    auto* change = scene.Create("LevelChange")->AddComponent<LevelChange>();

    // ---- the grid list ----
    SceneObject* grid = AddPanel(canvas, "oldCanvas", Place::Fill());
    AddImage(grid, "", Place::Fill(), art.Picture("bg_menu_2"))->raycastTarget = false;
    const float gridHeight = LevelSelectMenu::ContentSizeFor(levels);
    ScrollView* gridScroll =
        AddScrollView(grid, "levelList", Place::Fill(Padding{0.f, 0.f, kTopBand, 0.f}), gridHeight);
    auto* gridItems = gridScroll->object().AddComponent<RecycledItems>();
    gridItems->scroll = gridScroll;
    gridItems->itemSize = kGridItem;
    gridItems->placeOf = GridPlace;
    // The lambda is kept and holds the art set by reference, so the set must outlive the list.
    gridItems->make = [&art](SceneObject& content) { return MakeGridButton(art, content); };
    // Past the last row the list goes on (its height is the design's); a sign says why.
    const float signY = kGridFirstRow + float((levels + 2) / 3) * LevelSelectMenu::kRowHeight + 60.f;
    SceneObject* sign =
        AddNode(&gridScroll->content->object(), "comingSoon", Place::At({0.5f, 1.f}, {900.f, 420.f}, {0.f, -signY}));
    Decor(sign, Place::At({0.5f, 1.f}, {220.f, 220.f}), art.Picture("icon_gift"));
    Label(sign, "", Place::Bottom(160.f), "map.comingSoon", Style(60.f, Color::White(), true, 5.f));
    auto* list = grid->AddComponent<LevelSelectMenu>();
    list->levelButtons = gridItems;
    list->contentTransform = gridScroll->content;
    list->levelCount = levels;
    list->scrollRect = gridScroll;
    UIButton* toMap = RoundButton(art, grid, "mapLayoutButton", Place::At({1.f, 1.f}, {150.f, 150.f}, {-30.f, -30.f}),
                                  "orange", "icon_map");

    // ---- the map view ----
    SceneObject* mapPanel = AddPanel(canvas, "newCanvas", Place::Fill());
    AddImage(mapPanel, "", Place::Fill(), art.Picture("map_bg"))->raycastTarget = false;
    const float mapHeight = MapContentHeight(levels);
    ScrollView* mapScroll =
        AddScrollView(mapPanel, "levelMap", Place::Fill(Padding{0.f, 0.f, kTopBand, 0.f}), mapHeight);
    auto* mapItems = mapScroll->object().AddComponent<RecycledItems>();
    mapItems->scroll = mapScroll;
    mapItems->itemSize = kMapItem;
    // The height is copied, since the lambda runs after this function's locals are gone. It is
    // also the scroll view's content height, which keeps level 1 at the bottom.
    mapItems->placeOf = [mapHeight](int i) { return PathAt(float(i), mapHeight); };
    mapItems->make = [&art](SceneObject& content) { return MakeMapButton(art, content); };
    mapItems->arrange = [levels, mapHeight](SceneObject& item, int i) { ArrangeMapButton(item, i, levels, mapHeight); };
    auto* map = mapPanel->AddComponent<MapView>();
    map->mapButtons = mapItems;
    map->levelCount = levels;
    UIButton* toGrid = RoundButton(art, mapPanel, "gridLayoutButton",
                                   Place::At({1.f, 1.f}, {150.f, 150.f}, {-30.f, -30.f}), "orange", "icon_grid");

    // ---- the bar over both ----
    SceneObject* bar = AddNode(canvas, "topBar", Place::Top(kTopBand));
    UIImage* shade = AddImage(bar, "", Place::Fill(), {}, Color{40, 20, 80, 110});
    shade->raycastTarget = false;
    UIButton* back =
        RoundButton(art, bar, "backButton", Place::At({0.f, 0.5f}, {150.f, 150.f}, {30.f, 0.f}), "blue", "icon_back");
    UIImage* ribbon = AddImage(bar, "", Place::Center({620.f, 190.f}, {0.f, 0.f}), art.Picture("ribbon"));
    ribbon->raycastTarget = false;
    Label(&ribbon->object(), "mapTitle", Place::Fill(Padding{110.f, 110.f, 30.f, 66.f}), "map.title",
          Style(72.f, Color::White(), true, 5.f));
    // The toggles were made inside the panel they leave and would vanish with it. On the bar,
    // `LayoutToggles` alone decides which one shows.
    for (UIButton* toggle : {toMap, toGrid}) toggle->object().SetParent(bar);
    auto* toggles = bar->AddComponent<LayoutToggles>();
    toggles->grid = grid;
    toggles->toGrid = &toGrid->object();
    toggles->toMap = &toMap->object();

    // One overlay serves both layouts, so a level opened from either shows the same loading
    // screen.
    LoadingScreen* loading = AddLoadingScreen(scene, &art);
    list->loadingScreen = loading;
    map->loadingScreen = loading;
    change->oldCanvas = grid;
    change->newCanvas = mapPanel;
    grid->SetActive(false);
    mapPanel->SetActive(false);

    // The button and the back key take the same way out through `list`, even while the map is the
    // layout in view.
    back->onClick.AddListener([list] { list->GotoMainMenu(); });
    stack.SetSceneBack([list] { list->GotoMainMenu(); });
    toGrid->onClick.AddListener([change] { change->OldCanvasOpen(); });
    toMap->onClick.AddListener([change] { change->NewCanvasOpen(); });
}
