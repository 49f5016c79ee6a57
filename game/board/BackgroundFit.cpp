#include "game/board/BackgroundFit.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Board.h"

namespace {

engine::Camera* MainCamera(const Board& board) { return board._mainCam ? board._mainCam : engine::Camera::main(); }

void Place(engine::SceneObject* layer, engine::Vec2 at, float z) {
    layer->SetPosition(at);
    layer->depth = z;
}

void DrawAt(engine::SceneObject* layer, engine::Vec2 size) {
    if (auto* r = layer->GetComponent<engine::SpriteRenderer>()) r->size = size;
}

} // namespace

void SetupBg(Board& board) {
    const float w = float(board.width), h = float(board.height);
    const engine::Vec2 centre{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    const engine::Camera* cam = MainCamera(board);
    const float z = cam ? cam->object().depth : 0.f;

    if (board.bgObj) {
        Place(board.bgObj, centre, z);
        DrawAt(board.bgObj, {w, h});
    } else {
        engine::Log::Warning("SetupBg: the board has no bgObj");
    }
    if (board.bgObjBack) {
        Place(board.bgObjBack, centre, z);
        DrawAt(board.bgObjBack, {w + 0.2f, h + 0.2f});
        // Whole-number halves on purpose: the frame grows in steps, not with every cell.
        board.bgObjBack->localScale = {float(board.width / 2), float(board.height / 2)};
    } else {
        engine::Log::Warning("SetupBg: the board has no bgObjBack");
    }
    if (board.bgObjTop) {
        Place(board.bgObjTop, {centre.x, h * 0.5f - 1.5f}, z);  // where the camera looks
    } else {
        engine::Log::Warning("SetupBg: the board has no bgObjTop");
    }
    ResizeSpriteToScreen(board);
}

void ResizeSpriteToScreen(Board& board) {
    engine::SceneObject* top = board.bgObjTop;
    auto* sprite = top ? top->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    const engine::Camera* cam = MainCamera(board);
    if (!cam) {
        engine::Log::Warning("ResizeSpriteToScreen: no camera to fit the top background to");
        return;
    }

    top->localScale = {1.f, 1.f};
    const engine::Vec2 scale = top->lossyScale();
    const float sw = sprite->size.x * std::fabs(scale.x), sh = sprite->size.y * std::fabs(scale.y);
    const engine::Vec2 screen = engine::Camera::ScreenSize();
    if (!(sw > 0.f) || !(sh > 0.f) || !(screen.y > 0.f)) {
        engine::Log::Warning("ResizeSpriteToScreen: the top background has no size to scale");
        return;
    }
    const float viewH = 2.f * cam->orthographicSize;
    const float viewW = viewH / screen.y * screen.x;
    top->localScale = {viewW / sw, viewH / sh};
}
