#include "game/board/BackgroundFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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

// The part of a picture that is at least half opaque, as fractions of its width and height
// (rows from the top); none for a picture without one.
struct SolidPart {
    float left, top, right, bottom;
};

std::optional<SolidPart> MeasureSolidPart(const engine::Sprite& sprite) {
    const std::shared_ptr<const engine::Image> pixels = sprite.Pixels();
    if (!pixels) return std::nullopt;
    const engine::Image& img = *pixels;
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y)[3] >= 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    const float w = float(img.width), h = float(img.height);
    return SolidPart{float(x0) / w, float(y0) / h, float(x1 + 1) / w, float(y1 + 1) / h};
}

std::optional<SolidPart> SolidPartOf(const engine::SceneObject& layer) {
    const auto* r = layer.GetComponent<engine::SpriteRenderer>();
    if (!r || !r->sprite) return std::nullopt;
    // A picture painted on demand is painted whole to be measured: once per picture, not at
    // every board's start. The map holds the sprites it measured, so an address is never reused.
    static std::map<engine::SpritePtr, std::optional<SolidPart>> measured;
    auto it = measured.find(r->sprite);
    if (it == measured.end()) it = measured.emplace(r->sprite, MeasureSolidPart(*r->sprite)).first;
    return it->second;
}

// The frame's picture carries a soft shadow around its panel; drawn at the cell area's size,
// the panel came out half a cell short on every side and the outer ring of cells (and the
// holes along the edge) hung off it. So the panel, not the picture, is what meets the cells.
void FitSolidPartTo(engine::SceneObject* layer, engine::Vec2 centre, engine::Vec2 cells) {
    const std::optional<SolidPart> solid = SolidPartOf(*layer);
    if (!solid) {
        DrawAt(layer, cells);
        return;
    }
    const engine::Vec2 size{cells.x / (solid->right - solid->left), cells.y / (solid->bottom - solid->top)};
    // The panel's middle, from the picture's middle, in world units (world y points up).
    const engine::Vec2 off{((solid->left + solid->right) * 0.5f - 0.5f) * size.x,
                           -((solid->top + solid->bottom) * 0.5f - 0.5f) * size.y};
    layer->SetPosition(centre - off);
    DrawAt(layer, size);
}

}  // namespace

void SetupBg(Board& board) {
    const float w = float(board.width), h = float(board.height);
    const engine::Vec2 centre{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    const engine::Camera* cam = MainCamera(board);
    const float z = cam ? cam->object().depth : 0.f;

    if (board.bgObj) {
        Place(board.bgObj, centre, z);
        FitSolidPartTo(board.bgObj, centre, {w, h});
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
