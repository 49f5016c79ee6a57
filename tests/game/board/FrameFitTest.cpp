#include "tests/game/board/BoardTestSupport.h"

#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BackgroundFit.h"

using namespace boardtest;

class FrameFitTest : public BoardTest {};

namespace {
// A 100 x 100 picture: a solid panel with `left`, `top`, `right`, `bottom` pixels of faint
// shadow (alpha 100) around it, as the frame's picture has.
engine::SpritePtr PanelPicture(int left, int top, int right, int bottom) {
    engine::Image img(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool panel = x >= left && x < 100 - right && y >= top && y < 100 - bottom;
            img.At(x, y)[3] = panel ? 255 : 100;
        }
    return engine::MakeSprite("frame", std::move(img), 100.f);
}
}  // namespace

// The frame's panel, not its picture with the shadow, is what lies under the cells: its edges
// meet the outer edges of the outer cells whatever margin the picture carries.
TEST_F(FrameFitTest, ThePanelOfTheFramePictureCoversExactlyTheCellArea) {
    struct Case {
        int left, top, right, bottom;
    };
    for (const Case c : {Case{0, 0, 0, 0}, Case{9, 9, 9, 9}, Case{5, 8, 5, 14}, Case{20, 0, 10, 30}}) {
        SCOPED_TRACE(testing::Message() << "margins " << c.left << " " << c.top << " " << c.right << " " << c.bottom);
        NewScene();
        Build(Plain(6, 4));
        engine::SceneObject* frame = scene->Create("bgObj");
        auto* sprite = frame->AddComponent<engine::SpriteRenderer>(PanelPicture(c.left, c.top, c.right, c.bottom),
                                                                   engine::Vec2{1.f, 1.f}, -10);
        board->bgObj = frame;
        SetupBg(*board);

        const engine::Vec2 at = frame->position(), size = sprite->size;
        const float panelLeft = at.x - size.x * 0.5f + size.x * float(c.left) / 100.f;
        const float panelRight = at.x + size.x * 0.5f - size.x * float(c.right) / 100.f;
        const float panelTop = at.y + size.y * 0.5f - size.y * float(c.top) / 100.f;
        const float panelBottom = at.y - size.y * 0.5f + size.y * float(c.bottom) / 100.f;
        EXPECT_NEAR(panelLeft, -0.5f, 1e-4f);
        EXPECT_NEAR(panelRight, 5.5f, 1e-4f);
        EXPECT_NEAR(panelBottom, -0.5f, 1e-4f);
        EXPECT_NEAR(panelTop, 3.5f, 1e-4f);
    }
}

// A picture with nothing solid in it has no panel to fit: it is drawn over the cell area.
TEST_F(FrameFitTest, APictureWithNoSolidPartIsDrawnAtTheCellAreasSize) {
    Build(Plain(5, 7));
    engine::SceneObject* frame = scene->Create("bgObj");
    auto* sprite = frame->AddComponent<engine::SpriteRenderer>(engine::MakeSprite("clear", engine::Image(8, 8)),
                                                               engine::Vec2{1.f, 1.f}, -10);
    board->bgObj = frame;
    SetupBg(*board);
    EXPECT_FLOAT_EQ(sprite->size.x, 5.f);
    EXPECT_FLOAT_EQ(sprite->size.y, 7.f);
    EXPECT_FLOAT_EQ(frame->position().x, 2.f);
    EXPECT_FLOAT_EQ(frame->position().y, 3.f);
}
