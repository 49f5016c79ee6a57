// The game scene on windows of every shape: the board in the room the HUD leaves, the
// backgrounds over the whole window, falling gems only over the board, the offer card off it.
#include "game/board/ScreenFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Board.h"
#include "game/board/CameraPos.h"
#include "game/pieces/Gem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSession.h"

namespace fs = std::filesystem;
using engine::Rect;
using engine::Vec2;

namespace {

// A fixed step, so a count of frames is a length of game time whatever the machine's speed:
// Frames(30) is half a second.
constexpr float kDt = 1.f / 60.f;

struct Size {
    int w, h;
};
// Level index in the test world, and its board.
const Size kBoards[] = {{5, 5}, {7, 9}, {9, 9}, {10, 10}, {10, 12}, {6, 8}};

// Rectangles that touch, or overlap by no more than half a pixel, do not count, which leaves room
// for rounding. If a ends at x = 100, a b that starts at 99.6 is clear of it, since 99.6 + 0.5 is
// past 100, but one that starts at 99.4 overlaps.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float slack = 0.5f;
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}

// Text for failure messages; the casts drop the fractions, so two rectangles can print alike and
// still differ by part of a pixel.
std::string Name(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.w)) + " x " +
           std::to_string(int(r.h)) + ")";
}

// Runs the whole game scene in an engine without a window. The suite writes one world file, and
// Open builds a fresh engine on it for a given screen and level. A level number is an index into
// kBoards, so changing the order there changes which board a test gets.
class ScreenFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs that go on at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("lexidrop-screenfit-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::string levels;
        // The comma goes in front of every entry but the first, which keeps the list valid JSON.
        // Levels follow the order of kBoards, so level 3 is the 10 x 10 board.
        for (const Size& b : kBoards)
            levels += std::string(levels.empty() ? "" : ", ") + "{\"width\": " + std::to_string(b.w) +
                      ", \"height\": " + std::to_string(b.h) + ", \"wordLength\": 6, \"bombChance\": 0}";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a test loads it.
        std::ofstream(dir_ / "world.json") << "{\"levels\": [" << levels << "]}";
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override {
        engine::Log::SetEcho(false);
        // Preferences live in memory and start afresh for each test, so a level set by one test
        // does not reach the next.
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
        GameSession::worldPath = (dir_ / "world.json").string();
    }
    void TearDown() override {
        eng.reset();
        // The path is static and would otherwise carry over to other tests in the same process.
        GameSession::worldPath.clear();
        engine::Log::SetEcho(true);
    }

    void Open(Size screen, int level) {
        // The old engine goes before the new one is made, so two engines with their scenes do not
        // exist side by side.
        eng.reset();
        auto platform = std::make_unique<engine::HeadlessPlatform>(screen.w, screen.h);
        // Taken before the move below hands the platform to the engine. The pointer is good only
        // as long as that engine, so Open sets it anew each time.
        headless = platform.get();
        eng = std::make_unique<engine::Engine>(std::move(platform));
        eng->RegisterScene("Game", [](engine::Scene& s) { BuildGameScene(s); });
        // The level is stored before the scene is loaded, because the scene picks its board while
        // it is being built.
        engine::Prefs::SetInt("currentLevel", level);
        ASSERT_TRUE(eng->LoadSceneNow("Game"));
        Frames(4);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(kDt);
    }
    engine::Scene& scene() { return *eng->scene(); }
    Board& board() { return *scene().FindObjectOfType<Board>(true); }

    // The cells as the camera shows them, pixels, y down.
    Rect Cells() {
        // Cells are centred on whole coordinates, so a board 5 wide runs from -0.5 to 4.5. World y
        // goes up and screen y goes down: the upper corner hi has the smaller screen y and gives
        // the rectangle's top.
        const engine::Camera* cam = engine::Camera::main();
        const Board& b = board();
        const Vec2 lo = cam->WorldToScreen({-0.5f, -0.5f});
        const Vec2 hi = cam->WorldToScreen({float(b.width) - 0.5f, float(b.height) - 0.5f});
        return {lo.x, hi.y, hi.x - lo.x, lo.y - hi.y};
    }

    // Every shown widget under the named objects, on screen.
    std::vector<std::pair<std::string, Rect>> Widgets(std::initializer_list<const char*> names) {
        std::vector<std::pair<std::string, Rect>> out;
        for (const engine::UiNode& node : engine::CollectUiNodes(scene()))
            for (const char* name : names) {
                // A name the scene does not find adds nothing to the list instead of failing, so a
                // caller that wants a panel checked has to make sure it is shown.
                const engine::SceneObject* root = scene().Find(name);
                if (root && (node.object == root || node.object->IsDescendantOf(root)))
                    out.push_back({node.object->name() + " of " + name, engine::ScreenBounds(node.frame, node.rect)});
            }
        return out;
    }

    // The draws of a background layer and its mirrored copies.
    std::vector<Rect> LayerDraws(const char* name) {
        const engine::SceneObject* layer = scene().Find(name);
        std::vector<engine::SpritePtr> sprites;
        std::vector<Rect> out;
        const auto* r = layer->GetComponent<engine::SpriteRenderer>();
        const engine::DrawList list = eng->BuildDrawList();
        // The layers share their picture with nothing else, so the picture names them.
        for (const engine::DrawCmd& c : list.cmds)
            if (c.sprite == r->sprite) out.push_back(c.dest);
        return out;
    }

    // Sweeps the draws from left to right. Each one must cover the full height by itself and start
    // no further right than the others have reached. On a screen 1920 wide, draws over 0 to 1000
    // and 1000 to 2000 pass, but a second one starting at 1010 leaves a gap and fails.
    void ExpectCovers(const std::vector<Rect>& draws, Size screen, const char* layer) {
        SCOPED_TRACE(layer);
        ASSERT_FALSE(draws.empty());
        std::vector<Rect> sorted = draws;
        std::sort(sorted.begin(), sorted.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
        // Starting at 0 makes the first draw begin at or left of the screen's left edge.
        float reached = 0.f;
        for (const Rect& d : sorted) {
            EXPECT_LE(d.y, 0.5f) << Name(d);
            EXPECT_GE(d.y + d.h, float(screen.h) - 0.5f) << Name(d);
            EXPECT_LE(d.x, reached + 0.01f) << "a strip of sky shows at x = " << reached;
            // The maximum keeps a narrow draw that lies inside an earlier one from pulling the
            // reach back.
            reached = std::max(reached, d.x + d.w);
        }
        EXPECT_GE(reached, float(screen.w) - 0.5f);
    }

    // Nothing the HUD shows overlaps a cell, the cells stay on screen, and the word's slots keep
    // their full size where the window is not a phone held upright.
    void ExpectBoardClear(Size screen) {
        const Rect cells = Cells();
        EXPECT_GE(cells.x, -0.5f);
        EXPECT_LE(cells.x + cells.w, float(screen.w) + 0.5f);
        for (const auto& [name, r] :
             Widgets({"topBar", "wordSlots", "answerField", "answerButton", "jokerButtons", "adsRewardPanel"}))
            EXPECT_FALSE(Overlap(r, cells)) << name << " " << Name(r) << " covers the cells " << Name(cells);
        // A square window counts as not upright, so 1000 x 1000 is held to the full slot size as
        // well.
        if (screen.h <= screen.w) {
            EXPECT_FLOAT_EQ(scene().Find("wordSlots")->localScale.y, 1.f);
        }
        ExpectCovers(LayerDraws("bgObjTop"), screen, "far layer");
        ExpectCovers(LayerDraws("bgObjBack"), screen, "middle layer");
    }

    std::unique_ptr<engine::Engine> eng;
    // Not owned: the platform belongs to eng.
    engine::HeadlessPlatform* headless = nullptr;
    static inline fs::path dir_;
};

const Size kScreens[] = {{540, 960}, {1080, 2400}, {1920, 1080}, {800, 600}, {1000, 1000}, {2560, 1080}, {768, 1024}};

TEST_F(ScreenFitTest, EveryBoardFitsBetweenTheRowsOnEveryShape) {
    // Seven screens by six boards make 42 scenes, each opened from scratch.
    for (const Size screen : kScreens)
        for (int level = 0; level < int(std::size(kBoards)); ++level) {
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + ", board " +
                         std::to_string(kBoards[level].w) + "x" + std::to_string(kBoards[level].h));
            Open(screen, level);
            scene().Find("startGamePanel")->SetActive(false);
            // The offer card is switched on so that ExpectBoardClear has it to check. It is looked
            // up among inactive objects too, as it may be hidden at this point.
            scene().FindIncludingInactive("adsRewardPanel")->SetActive(true);
            Frames(30);
            ExpectBoardClear(screen);
        }
}

// A phone held upright keeps the design's view, by its tables; the others are fitted.
TEST_F(ScreenFitTest, APhoneHeldUprightKeepsTheDesignsView) {
    // The levels index kBoards, so these camera sizes belong to the boards of 5 x 5, 7 x 9, 9 x 9
    // and 10 x 12.
    const struct {
        int level;
        float size;
    } cases[] = {{0, 6.5f}, {1, 8.75f}, {2, 10.25f}, {4, 11.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Open({540, 960}, c.level);
        EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, c.size);
        EXPECT_FALSE(engine::Camera::main()->object().GetComponent<ScreenFit>()->fitted());
        Open({1920, 1080}, c.level);
        EXPECT_TRUE(engine::Camera::main()->object().GetComponent<ScreenFit>()->fitted());
    }
}

TEST_F(ScreenFitTest, AResizedWindowRefitsTheBoardAndTheBackgrounds) {
    Open({540, 960}, 1);
    const float designSize = engine::Camera::main()->orthographicSize;
    // The same scene is resized in place, and the last size is the one it opened with. Anything a
    // refit leaves behind would show as a camera size other than designSize.
    for (const Size screen : {Size{1920, 1080}, Size{800, 600}, Size{1000, 1000}, Size{540, 960}}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        headless->Resize(screen.w, screen.h);
        Frames(3);
        ExpectBoardClear(screen);
    }
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, designSize) << "back on the phone's shape";
}

// A gem on its way in from above shows only once it is over the board's top row.
TEST_F(ScreenFitTest, FallingGemsShowOnlyOverTheBoard) {
    Open({1000, 1000}, 0);
    Board& b = board();
    const Cell top{2, b.height - 1};
    b.RemoveGem(top);
    ASSERT_FALSE(b.gems.empty());
    // On this board of 5 rows the gem starts at y = 6, two rows above its cell in row 4. The cell
    // was emptied first so that the new gem can take it.
    Gem* g = b.CreateGem(top, b.gems.front(), {2.f, float(b.height) + 1.f});
    ASSERT_NE(g, nullptr);
    const auto* sprite = g->object().GetComponent<engine::SpriteRenderer>();
    // Gems of one kind share a picture, so the draw is told apart by its centre as well, within a
    // pixel of where the camera shows the gem now. Only draws with a clip rectangle count; no
    // match gives nullopt.
    auto drawOf = [&]() -> std::optional<engine::DrawCmd> {
        for (const engine::DrawCmd& c : eng->BuildDrawList().cmds)
            if (c.sprite == sprite->sprite && c.clip.w > 0.f &&
                std::abs(c.dest.x + c.dest.w * 0.5f - engine::Camera::main()->WorldToScreen(g->object().position()).x) <
                    1.f &&
                std::abs(c.dest.y + c.dest.h * 0.5f - engine::Camera::main()->WorldToScreen(g->object().position()).y) <
                    1.f)
                return c;
        return std::nullopt;
    };
    EXPECT_FALSE(drawOf()) << "drawn above the board";
    const Rect cells = Cells();
    // Stops once the gem is within 0.01 of its row, or after 120 frames, which is 2 s, so a gem
    // that got stuck cannot hang the test.
    for (int i = 0; i < 120 && g->object().position().y > float(top.y) + 0.01f; ++i) {
        Frames(1);
        if (const auto cmd = drawOf()) {
            // The clip may reach above the top row by 15% of a cell at most: with cells 100 pixels
            // high, that is 15 pixels.
            EXPECT_GE(cmd->clip.y, cells.y - 0.15f * cells.h / float(b.height));
        }
    }
    const auto resting = drawOf();
    ASSERT_TRUE(resting) << "the gem in the top row is not drawn";
    // A clip that starts at or above the picture's top edge cuts nothing off it, so the limit that
    // hides falling gems must still leave the top row whole.
    EXPECT_LE(resting->clip.y, resting->dest.y) << "the top row's gem is cut";
}

}  // namespace
