#include "game/board/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BackgroundFit.h"
#include "game/board/Board.h"
#include "game/board/CameraPos.h"

using engine::Rect;
using engine::Vec2;

namespace {

// A row's edges at full size and at its smallest, in screen pixels (y down). It shrinks about
// its pivot, so its own scale is taken out of what the layout measured.
struct RowEdges {
    float top, bottom, tightBottom;
};

// The row's own scale may have changed since the layout measured it (the word's row shrinks in
// its per-frame step), so the full size comes from its unscaled rect and its parent's scale.
std::optional<RowEdges> EdgesOf(const HudRow& row) {
    if (!row.object || !row.object->activeInHierarchy()) return std::nullopt;
    const auto* rt = row.object->GetComponent<engine::RectTransform>();
    const engine::SceneObject* parent = row.object->parent();
    const auto* parentRt = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !rt->laidOut() || !parentRt || !parentRt->laidOut()) return std::nullopt;
    const float pixelsPerUnit = std::fabs(parentRt->frame().scale.y);
    const float full = rt->rect().h * pixelsPerUnit;
    if (!(full >= 0.f)) return std::nullopt;
    const float p = rt->pivot.y;                              // 0 at its bottom edge, 1 at its top (y up)
    const float pivotY = rt->frame().ToScreen({0.f, 0.f}).y;  // on screen, y down
    const float smallest = full * std::clamp(row.smallestScale, 0.f, 1.f);
    return RowEdges{pivotY - full * (1.f - p), pivotY + full * p, pivotY + smallest * p};
}

bool Differs(float a, float b) { return std::fabs(a - b) > 0.25f; }

bool Differs(const std::optional<FreeBand>& a, const std::optional<FreeBand>& b) {
    if (a.has_value() != b.has_value()) return true;
    if (!a) return false;
    return Differs(a->top, b->top) || Differs(a->tightTop, b->tightTop) || Differs(a->bottom, b->bottom);
}

}  // namespace

std::optional<FreeBand> FindFreeBand(const std::vector<HudRow>& topRows, const std::vector<HudRow>& bottomRows,
                                     float screenHeight) {
    FreeBand band{0.f, 0.f, screenHeight};
    bool any = false;
    for (const HudRow& row : topRows)
        if (const auto e = EdgesOf(row)) {
            band.top = std::max(band.top, e->bottom);
            band.tightTop = std::max(band.tightTop, e->tightBottom);
            any = true;
        }
    for (const HudRow& row : bottomRows)
        if (const auto e = EdgesOf(row)) {
            band.bottom = std::min(band.bottom, e->top);
            any = true;
        }
    if (!any) return std::nullopt;
    return band;
}

void ScreenFit::Awake() {
    if (!board) board = scene().FindObjectOfType<Board>(true);
}

// After the board's start step, which lays its cells and its design backgrounds; the UI was
// laid out when the scene was made, so the rows can be asked already.
void ScreenFit::Start() { Refit(); }

void ScreenFit::Update() {
    const Vec2 screen = engine::Camera::ScreenSize();
    const std::optional<FreeBand> band = FindFreeBand(topRows, bottomRows, screen.y);
    if (!Differs(screen.x, screen_.x) && !Differs(screen.y, screen_.y) && !Differs(band, band_)) return;
    Refit();
}

Rect ScreenFit::CellsOnScreen(float margin) const {
    const engine::Camera* cam = engine::Camera::main();
    if (!board || !cam) return {};
    const Vec2 a = cam->WorldToScreen(board->object().TransformPoint({-0.5f - margin, -0.5f - margin}));
    const Vec2 b = cam->WorldToScreen(
        board->object().TransformPoint({float(board->width) - 0.5f + margin, float(board->height) - 0.5f + margin}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void ScreenFit::Refit() {
    screen_ = engine::Camera::ScreenSize();
    band_ = FindFreeBand(topRows, bottomRows, screen_.y);
    fitted_ = false;
    if (!board) return;
    // The design's view first, so that every shape starts from the same place.
    if (auto* design = object().GetComponent<CameraPos>())
        design->RepositionCamera(float(board->width - 1), float(board->height - 1));
    if (band_) {
        // On a phone held upright the design's view is the rule as long as the board stays
        // on screen and clear of the rows (the word's row may shrink for it); any other shape
        // of window gets the view fitted to the band, with the rows at their full size.
        const bool upright = screen_.y > screen_.x;
        const Rect snug = CellsOnScreen(kSnug);
        const bool clear = snug.x >= -0.5f && snug.x + snug.w <= screen_.x + 0.5f && snug.y >= band_->tightTop - 0.5f &&
                           snug.y + snug.h <= band_->bottom + 0.5f;
        if (!upright || !clear) FitViewToBand(*band_);
    }
    CoverView(board->bgObjTop, true);
    CoverView(board->bgObjBack, false);
}

void ScreenFit::FitViewToBand(const FreeBand& band) {
    auto* cam = object().GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam || board->width <= 0 || board->height <= 0) return;
    const float room = band.bottom - band.top;
    const float perCell =
        std::min(room / (float(board->height) + 2.f * kMargin), screen_.x / (float(board->width) + 2.f * kMargin));
    if (!(perCell > 1.f)) {
        static bool warned = false;
        if (!warned) engine::Log::Warning("ScreenFit: the HUD leaves no room for the board; the design's view stays");
        warned = true;
        return;
    }
    // The board's middle goes to the band's middle, and across to the screen's middle.
    const Vec2 centre =
        board->object().TransformPoint({float(board->width - 1) * 0.5f, float(board->height - 1) * 0.5f});
    const float bandMiddle = (band.top + band.bottom) * 0.5f;
    cam->orthographicSize = screen_.y / (2.f * perCell);
    cam->object().SetPosition({centre.x, centre.y - (screen_.y * 0.5f - bandMiddle) / perCell});
    fitted_ = true;
}

// Drawn at the view's height without stretching, centred on it; a view wider than the
// picture gets mirrored copies on both sides, which meet their neighbour edge to edge. A
// narrower view shows the picture's middle, or (the far layer, as the design sizes it) the
// whole picture stretched to the view.
void ScreenFit::CoverView(engine::SceneObject* layer, bool stretchWhenNarrower) {
    const engine::Camera* cam = engine::Camera::main();
    auto* r = layer ? layer->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!cam || !r || !r->sprite || !(screen_.y > 0.f)) return;
    const float viewH = 2.f * cam->orthographicSize;
    const float viewW = viewH * screen_.x / screen_.y;
    const auto& img = r->sprite->image;
    const float aspect = img && img->height > 0 ? float(img->width) / float(img->height) : r->size.x / r->size.y;
    if (!(aspect > 0.f)) return;
    const float drawW = viewH * aspect;

    std::vector<engine::SceneObject*> wings;
    for (engine::SceneObject* child : layer->children())
        if (child->name() == kWingName) wings.push_back(child);

    layer->SetPosition(cam->object().position());
    if (drawW >= viewW && stretchWhenNarrower) {
        ResizeSpriteToScreen(*board);  // the design's rule: exactly the view, whatever its shape
        for (engine::SceneObject* w : wings) w->SetActive(false);
        return;
    }
    layer->localScale = {1.f, 1.f};
    // Each copy a pixel and a half wider than its step: edges rounded to whole pixels would
    // otherwise leave a hairline of the sky colour between two copies.
    const float overlap = 1.5f * viewH / screen_.y;
    r->size = {drawW + overlap, viewH + overlap};
    const int perSide = drawW >= viewW ? 0 : int(std::ceil((viewW / drawW - 1.f) * 0.5f));
    size_t used = 0;
    for (int side : {-1, 1})
        for (int i = 1; i <= perSide; ++i, ++used) {
            if (used == wings.size()) {
                engine::SceneObject* w = scene().Create(kWingName, layer);
                w->AddComponent<engine::SpriteRenderer>();
                wings.push_back(w);
            }
            engine::SceneObject* w = wings[used];
            w->SetActive(true);
            w->localPosition = {float(side * i) * drawW, 0.f};
            w->depth = layer->depth;
            auto* wr = w->GetComponent<engine::SpriteRenderer>();
            wr->sprite = r->sprite;
            wr->size = r->size;
            wr->sortingOrder = r->sortingOrder;
            wr->color = r->color;
            wr->flipX = (i % 2 == 1) != r->flipX;  // a mirror image meets its neighbour seamlessly
        }
    for (size_t k = used; k < wings.size(); ++k) wings[k]->SetActive(false);
}

void ScreenFit::DumpState(nlohmann::json& dump) const {
    const Rect cells = CellsOnScreen();
    nlohmann::json& v = dump["view"];
    v["fitted"] = fitted_;
    v["screen"] = {screen_.x, screen_.y};
    v["cells"] = {{"left", cells.x}, {"top", cells.y}, {"right", cells.x + cells.w}, {"bottom", cells.y + cells.h}};
    if (band_) {
        v["free"] = {{"top", band_->top}, {"bottom", band_->bottom}};
        // The board on the screen and between the rows (on a phone held upright the word's row
        // may have shrunk for it).
        const float top = screen_.y > screen_.x ? band_->tightTop : band_->top;
        v["clear"] = cells.x >= -0.5f && cells.x + cells.w <= screen_.x + 0.5f && cells.y >= top - 0.5f &&
                     cells.y + cells.h <= band_->bottom + 0.5f;
    } else {
        v["free"] = nullptr;
        v["clear"] = nullptr;
    }
}
