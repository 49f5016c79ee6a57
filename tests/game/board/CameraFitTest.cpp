/*
 * Checks how the camera is fitted to a board's size, and how the background layers are then placed
 * and scaled to that board and camera. A small scene is built in the game's creation order, and
 * the camera's values are read straight afterwards, without running a frame. The background tests
 * go on from there: they add layers, call the fitting functions by hand and read back sizes,
 * scales or the rectangle drawn on screen. Those that depend on the screen's shape first install a
 * headless platform of a chosen size.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BackgroundFit.h"
#include "game/board/Board.h"
#include "game/board/CameraPos.h"

namespace {

// The game scene's creation order: the board has its size first, then the camera fits it.
struct FitScene {
    // Components are added before their fields are set, so the whole setup runs inside one
    // creation batch: the board's size and the camera's offset and margins must be in place when
    // the fit happens.
    explicit FitScene(int width, int height, float sceneEkstraX = 0.f, float sceneEkstraY = 0.f) {
        scene.BeginCreationBatch();
        board = scene.Create("Board")->AddComponent<Board>();
        board->width = width;  // as the board's own creation step leaves them
        board->height = height;
        engine::SceneObject* camObj = scene.Create("Main Camera");
        camera = camObj->AddComponent<engine::Camera>();
        fit = camObj->AddComponent<CameraPos>();
        fit->cameraOffset = -10.f;
        fit->ekstraX = sceneEkstraX;
        fit->ekstraY = sceneEkstraY;
        scene.EndCreationBatch();
        // The background functions are given only the board, so the camera is linked to it here.
        board->_mainCam = camera;
    }

    // The scene owns the objects; the pointers below are valid only as long as this struct lives.
    engine::Scene scene{"Game"};
    Board* board = nullptr;
    engine::Camera* camera = nullptr;
    CameraPos* fit = nullptr;
};

// Holds no state: each test builds its own scenes, which lets one test go through many board
// sizes.
class CameraFitTest : public ::testing::Test {};

// The view size is half the board's side, plus a margin looked up by that side, plus a fixed 4
// under the width rule or 3.25 under the height rule. So 6x6 gives 0.25 + 3 + 4 = 7.25 and 7x9
// gives 1 + 4.5 + 3.25 = 8.75.
TEST_F(CameraFitTest, ViewSizeAndCentreFollowTheBoard) {
    struct Case {
        int width, height;
        float size;
    };
    // clang-format off
    const Case cases[] = {
        {5, 5, 6.5f},                                      // square boards use the width rule
        {6, 6, 7.25f},    {8, 8, 9.25f},   {7, 9, 8.75f},  // taller than wide: height rule
        {9, 7, 10.25f},                                    // 1.75 + 4.5 + 4
        {12, 12, 12.75f}, {5, 12, 11.75f},                 // 2.5 + 6 + 3.25
        {10, 6, 11.25f},                                   // 2.25 + 5 + 4
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        FitScene s(c.width, c.height);
        EXPECT_FLOAT_EQ(s.camera->orthographicSize, c.size);
        const engine::Vec2 at = s.camera->object().position();
        // Cells sit on whole coordinates from 0, so five columns are centred on 2, not 2.5. The
        // camera looks one unit below the middle row, which puts the board above the middle of the
        // screen.
        EXPECT_FLOAT_EQ(at.x, float(c.width - 1) * 0.5f);
        EXPECT_FLOAT_EQ(at.y, float(c.height - 1) * 0.5f - 1.f);
        EXPECT_FLOAT_EQ(s.camera->object().depth, -10.f);
    }
}

// The scene's two margins differ, 0.6 for width and 0.3 for height, so the resulting size shows
// which rule was used.
TEST_F(CameraFitTest, SizesOutsideTheTablesKeepTheScenesMargin) {
    struct Case {
        int width, height;
        float size;
    };
    // clang-format off
    const Case cases[] = {
        {13, 13, 0.6f + 6.5f + 4.f},  // too wide for the table
        {13, 5, 0.6f + 6.5f + 4.f},
        {5, 13, 0.3f + 6.5f + 3.25f},  // too tall
        {4, 4, 0.6f + 2.f + 4.f},      // too small
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        FitScene s(c.width, c.height, 0.6f, 0.3f);
        EXPECT_FLOAT_EQ(s.camera->orthographicSize, c.size);
    }
    // Each side is looked up on its own: 13 has no entry and keeps the scene's value, while 7
    // takes its own entry.
    FitScene s(13, 7, 0.6f, 0.3f);
    EXPECT_FLOAT_EQ(s.fit->ekstraX, 0.6f);
    EXPECT_FLOAT_EQ(s.fit->ekstraY, 0.5f) << "the height still in its table takes its entry";
}

TEST_F(CameraFitTest, WithoutABoardTheCameraStaysAsTheSceneSetIt) {
    engine::Log::SetEcho(false);
    engine::Scene scene("Game");
    engine::SceneObject* camObj = scene.Create("Main Camera");
    // No batch is used here, so the values that must survive are set before the fitting component
    // is added.
    camObj->localPosition = {1.f, 2.f};
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 5.f;
    camObj->AddComponent<CameraPos>();
    engine::Log::SetEcho(true);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.f);
    EXPECT_FLOAT_EQ(camObj->position().x, 1.f);
    EXPECT_FLOAT_EQ(camObj->position().y, 2.f);
}

// ---- backgrounds ------------------------------------------------------------------------------

class BackgroundFitTest : public CameraFitTest {
protected:
    // The platforms are locals of the test bodies and are gone by now; clearing the pointer keeps
    // the next test from using a dead one.
    void TearDown() override { engine::Services::platform = nullptr; }

    // The three layers as the scene wires them; the top one draws last.
    static void AddLayers(FitScene& s, engine::Vec2 topSize) {
        auto layer = [&](const char* name, engine::Vec2 size, int order) {
            engine::SceneObject* o = s.scene.Create(name);
            // A picture is needed only to be drawn: its pixels don't matter here.
            static const engine::SpritePtr picture = engine::MakeSprite("layer", engine::Image(4, 4));
            o->AddComponent<engine::SpriteRenderer>(picture, size, order);
            return o;
        };
        // The two lower layers start at a placeholder size that SetupBg must replace. Only the top
        // layer's own size matters to a test, as its scale is worked out from it.
        s.board->bgObj = layer("bgObj", {1.f, 1.f}, 0);
        s.board->bgObjBack = layer("bgObjBack", {1.f, 1.f}, -1);
        s.board->bgObjTop = layer("bgObjTop", topSize, 5);
    }

    // Where the top layer lands on screen, in pixels.
    static engine::Rect TopOnScreen(const FitScene& s) {
        // The top layer has the highest sorting order, so its command is the last in the list. An
        // empty list gives an empty rectangle, which fails the caller's size checks instead of
        // reading a missing element.
        engine::DrawList list;
        engine::SpriteRenderer::CollectWorldDraws(s.scene, *s.camera, list);
        return list.cmds.empty() ? engine::Rect{} : list.cmds.back().dest;
    }
};

TEST_F(BackgroundFitTest, LayersSitOnTheCellAreaAndTheTopOneWhereTheCameraLooks) {
    engine::HeadlessPlatform screen(540, 960);
    engine::Services::platform = &screen;
    FitScene s(5, 7);
    AddLayers(s, {2.f, 4.f});
    SetupBg(*s.board);

    const Board& b = *s.board;
    for (engine::SceneObject* layer : {b.bgObj, b.bgObjBack}) {
        SCOPED_TRACE(layer->name());
        // The centre of 5x7 cells is (2, 3), while the camera looks at (2, 2), so the top layer
        // checked further down sits one unit lower than these two.
        EXPECT_FLOAT_EQ(layer->position().x, 2.f);
        EXPECT_FLOAT_EQ(layer->position().y, 3.f);
        EXPECT_FLOAT_EQ(layer->depth, -10.f) << "at the camera's depth";
    }
    const auto* cells = b.bgObj->GetComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(cells->size.x, 5.f);
    EXPECT_FLOAT_EQ(cells->size.y, 7.f);
    const auto* back = b.bgObjBack->GetComponent<engine::SpriteRenderer>();
    // The back layer gets both a size, 0.2 more than the cells each way, and an object scale, so
    // the two are checked separately.
    EXPECT_FLOAT_EQ(back->size.x, 5.2f);
    EXPECT_FLOAT_EQ(back->size.y, 7.2f);
    EXPECT_FLOAT_EQ(b.bgObjBack->localScale.x, 2.f) << "5 / 2 in whole numbers";
    EXPECT_FLOAT_EQ(b.bgObjBack->localScale.y, 3.f) << "7 / 2 in whole numbers";

    EXPECT_FLOAT_EQ(b.bgObjTop->position().x, s.camera->object().position().x);
    EXPECT_FLOAT_EQ(b.bgObjTop->position().y, s.camera->object().position().y);
}

// The view is twice the camera size high, and its width follows from the screen's shape. For 8x8
// on 540x960 that is 18.5 high and 18.5 * 540 / 960, about 10.41, wide, so a 2x4 picture is scaled
// by about 5.2 and 4.625. The axes scale independently, so the picture may be stretched.
TEST_F(BackgroundFitTest, TheTopLayerFillsTheViewOnTallAndWideScreens) {
    struct Case {
        int screenW, screenH, boardW, boardH;
    };
    // clang-format off
    const Case cases[] = {
        {500, 1000, 5, 5},  // twice as tall as wide
        {540, 960, 8, 8},   // a phone
        {1000, 500, 5, 5},  // wide
        {768, 1024, 7, 9},  // a tablet, tall board
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " screen");
        // Declared before the scene, so it outlives it within each turn of the loop. The pointer
        // has to be set again every turn, as the previous platform is gone.
        engine::HeadlessPlatform screen(c.screenW, c.screenH);
        engine::Services::platform = &screen;
        FitScene s(c.boardW, c.boardH);
        AddLayers(s, {2.f, 4.f});
        s.board->bgObjTop->localScale = {9.f, 9.f};  // a stale scale must not count
        SetupBg(*s.board);

        // Checked in screen pixels through the camera's own drawing path, so position, size and
        // scale must all be right together.
        const engine::Rect box = TopOnScreen(s);
        EXPECT_NEAR(box.x, 0.f, 0.01f);
        EXPECT_NEAR(box.y, 0.f, 0.01f);
        EXPECT_NEAR(box.w, float(c.screenW), 0.01f);
        EXPECT_NEAR(box.h, float(c.screenH), 0.01f);
    }
}

TEST_F(BackgroundFitTest, HalfAsWideAsTallAViewOfSixAndAHalfCoversThirteenByAHalfOfThat) {
    engine::HeadlessPlatform screen(500, 1000);
    engine::Services::platform = &screen;
    FitScene s(5, 5);
    // The expected numbers below hold only for this view size, so the test stops here if the
    // camera fit changes.
    ASSERT_FLOAT_EQ(s.camera->orthographicSize, 6.5f);
    AddLayers(s, {2.f, 4.f});
    ResizeSpriteToScreen(*s.board);
    // The view is 13 high and 13 * 500 / 1000 = 6.5 wide. The 2x4 picture therefore needs a scale
    // of 3.25 on both axes.
    EXPECT_FLOAT_EQ(2.f * s.board->bgObjTop->localScale.x, 6.5f);
    EXPECT_FLOAT_EQ(4.f * s.board->bgObjTop->localScale.y, 13.f);
}

TEST_F(BackgroundFitTest, ATopLayerThatDrawsNothingIsLeftAlone) {
    FitScene s(5, 5);
    // The object has no sprite renderer and so no size to work a scale from; its old scale must
    // stay.
    engine::SceneObject* top = s.scene.Create("bgObjTop");
    top->localScale = {3.f, 3.f};
    s.board->bgObjTop = top;
    ResizeSpriteToScreen(*s.board);
    EXPECT_FLOAT_EQ(top->localScale.x, 3.f);
    EXPECT_FLOAT_EQ(top->localScale.y, 3.f);
}

TEST_F(BackgroundFitTest, MissingLayersAreReportedNotFatal) {
    engine::Log::SetEcho(false);
    // Empties the log, so that lines left by earlier tests are not counted.
    engine::Log::TakeRecent();
    FitScene s(6, 6);
    SetupBg(*s.board);
    int warnings = 0;
    // Searching backwards from position 0 matches only at the start of the text, so just the
    // warnings that begin with this name count: one for each of the three layers never attached.
    for (const auto& line : engine::Log::TakeRecent())
        if (line.level == engine::LogLevel::Warning && line.text.rfind("SetupBg", 0) == 0) ++warnings;
    engine::Log::SetEcho(true);
    EXPECT_EQ(warnings, 3);
}

}  // namespace
