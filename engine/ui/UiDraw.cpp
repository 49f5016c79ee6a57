#include <algorithm>
#include <cmath>

#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

// The node of an object seen from its parent's node, and the node its children start from
// (narrowed by a mask; null object when the mask leaves nothing of them to see). False when
// the object and everything below it is not to be seen.
bool MakeNode(const SceneObject& o, const UiNode& parent, bool isRoot, UiNode& node, UiNode& inner) {
    if (o.IsDestroyed() || !o.activeSelf()) return false;
    node = parent;
    node.object = &o;
    UiParts scratch;
    const UiParts* parts = &scratch;
    if (auto* rt = o.GetComponent<RectTransform>()) {
        parts = &rt->parts();
        if (!isRoot) {
            if (!rt->laidOut()) return false;  // made since the last layout: nowhere yet
            node.rect = rt->rect();
            node.frame = rt->frame();
        }
    } else {
        scratch.Refresh(o);
    }
    if (parts->button && parts->button->enabled()) node.tint = parent.tint.Then(parts->button->StateTint());
    inner = node;
    if (parts->mask && parts->mask->enabled()) {
        Rect box = ScreenBounds(node.frame, node.rect);
        inner.clip = node.hasClip ? Intersect(node.clip, box) : box;
        inner.hasClip = true;
        if (inner.clip.w <= 0.f || inner.clip.h <= 0.f) inner.object = nullptr;
    }
    return true;
}

// Drawing order: the object, then its children in order.
template <class Visit>
void Walk(const SceneObject& o, const UiNode& parent, bool isRoot, Visit& visit) {
    UiNode node, inner;
    if (!MakeNode(o, parent, isRoot, node, inner)) return;
    visit(node);
    if (!inner.object) return;
    for (const SceneObject* ch : o.children()) Walk(*ch, inner, false, visit);
}

template <class Visit>
void WalkCanvases(const Scene& scene, Visit&& visit) {
    for (Canvas* canvas : uiwalk::RootCanvases(scene, false)) {
        UiNode root;
        root.rect = canvas->rootRect();
        root.frame = canvas->rootFrame();
        Walk(canvas->object(), root, true, visit);
    }
}

bool IsRaycastTarget(const SceneObject& o) {
    UiParts scratch;
    const UiParts& parts = uiwalk::PartsOf(o, scratch);
    for (const UIGraphic* g : parts.graphics)
        if (g->enabled() && g->raycastTarget) return true;
    return (parts.button && parts.button->enabled()) || (parts.field && parts.field->enabled()) ||
           (parts.scroll && parts.scroll->enabled());
}

// The reverse of drawing order: later children first, then the object itself.
const SceneObject* HitWalk(const SceneObject& o, const UiNode& parent, bool isRoot, Vec2 p) {
    UiNode node, inner;
    if (!MakeNode(o, parent, isRoot, node, inner)) return nullptr;
    if (inner.object) {
        const auto& kids = o.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (const SceneObject* hit = HitWalk(**it, inner, false, p)) return hit;
    }
    if (node.InClip(p) && IsRaycastTarget(o) && node.rect.Contains(node.frame.ToLocal(p))) return &o;
    return nullptr;
}

float AlignX(HorizontalAlign a) { return a == HorizontalAlign::Left ? 0.f : a == HorizontalAlign::Right ? 1.f : 0.5f; }
float AlignY(VerticalAlign a) { return a == VerticalAlign::Bottom ? 0.f : a == VerticalAlign::Top ? 1.f : 0.5f; }

// The blinking bar after the last letter of the focused field. On an empty field it stands
// just before the placeholder's first letter, where the typing begins, never through its words.
void AppendCaret(const InputField& field, const UIText& text, const UiNode& node, DrawList& out) {
    int px = std::max(text.lastPixelSize(), 8);
    float h = std::round(float(px) * 1.15f), w = std::max(2.f, std::round(float(px) * 0.08f));
    Rect drawn = text.text.empty() ? Rect{} : text.lastDrawnRect();
    const UIText* hint = field.placeholder;
    Rect hintDrawn = hint && text.text.empty() && hint->enabled() && hint->object().activeInHierarchy()
                         ? hint->lastDrawnRect()
                         : Rect{};
    Vec2 at;
    if (drawn.w > 0.f) {
        at = {drawn.x + drawn.w + 1.f, drawn.y + drawn.h * 0.5f};
    } else if (hintDrawn.w > 0.f) {
        at = {hintDrawn.x - w - std::max(2.f, w), hintDrawn.y + hintDrawn.h * 0.5f};
    } else {
        const Rect& r = node.rect;
        at = node.frame.ToScreen({r.x + r.w * AlignX(text.horizontalAlign), r.y + r.h * AlignY(text.verticalAlign)});
        if (text.verticalAlign == VerticalAlign::Top) at.y += h * 0.5f;
        if (text.verticalAlign == VerticalAlign::Bottom) at.y -= h * 0.5f;
        if (text.horizontalAlign == HorizontalAlign::Right) at.x -= w;
    }
    DrawCmd cmd;
    cmd.dest = {std::round(at.x), std::round(at.y - h * 0.5f), w, h};
    cmd.tint = node.tint.Apply(text.color);
    if (!node.Visible(cmd.dest)) return;
    node.ClipDraw(cmd);
    out.cmds.push_back(std::move(cmd));
}

}  // namespace

std::vector<UiNode> CollectUiNodes(const Scene& scene) {
    std::vector<UiNode> out;
    WalkCanvases(scene, [&](const UiNode& node) { out.push_back(node); });
    return out;
}

void CollectUiDraws(const Scene& scene, DrawList& out) {
    InputField* focused = InputField::Focused();
    if (focused && &focused->scene() != &scene) focused = nullptr;
    UiParts scratch;
    WalkCanvases(scene, [&](const UiNode& node) {
        for (const UIGraphic* g : uiwalk::PartsOf(*node.object, scratch).graphics) {
            if (!g->enabled()) continue;
            g->AppendDraws(node, out);
            if (focused && focused->textComponent == g && focused->CaretVisible())
                AppendCaret(*focused, *focused->textComponent, node, out);
        }
    });
}

SceneObject* HitTestUi(const Scene& scene, Vec2 p) {
    auto canvases = uiwalk::RootCanvases(scene, false);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        UiNode root;
        root.rect = (*it)->rootRect();
        root.frame = (*it)->rootFrame();
        // Scene objects are handed out as mutable everywhere; the walk only reads them.
        if (const SceneObject* hit = HitWalk((*it)->object(), root, true, p)) {
            // Under a modal screen the topmost thing under the pointer may be out of reach.
            const ScreenStack* stack = ScreenStack::Of(scene);
            if (stack && !stack->Reaches(*hit)) return nullptr;
            return const_cast<SceneObject*>(hit);
        }
    }
    return nullptr;
}

}  // namespace engine
