#include <algorithm>
#include <cmath>

#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

void Walk(const SceneObject& o, const UiNode& parent, bool isRoot, std::vector<UiNode>& out) {
    if (o.IsDestroyed() || !o.activeSelf()) return;
    UiNode node = parent;
    node.object = &o;
    if (!isRoot) {
        if (auto* rt = o.GetComponent<RectTransform>()) {
            if (!rt->laidOut()) return;  // made since the last layout: nowhere yet
            node.rect = rt->rect();
            node.frame = rt->frame();
        }
    }
    if (auto* button = o.GetComponent<UIButton>(); button && button->enabled())
        node.tint = parent.tint.Then(button->StateTint());
    out.push_back(node);

    UiNode inner = node;
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) {
        Rect box = ScreenBounds(node.frame, node.rect);
        inner.clip = node.hasClip ? Intersect(node.clip, box) : box;
        inner.hasClip = true;
        if (inner.clip.w <= 0.f || inner.clip.h <= 0.f) return;  // nothing below can be seen
    }
    for (const SceneObject* ch : o.children()) Walk(*ch, inner, false, out);
}

bool IsRaycastTarget(const SceneObject& o) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const UIGraphic*>(c.get())) {
            if (g->raycastTarget) return true;
        } else if (dynamic_cast<const UIButton*>(c.get()) || dynamic_cast<const InputField*>(c.get()) ||
                   dynamic_cast<const ScrollView*>(c.get())) {
            return true;
        }
    }
    return false;
}

float AlignX(HorizontalAlign a) { return a == HorizontalAlign::Left ? 0.f : a == HorizontalAlign::Right ? 1.f : 0.5f; }
float AlignY(VerticalAlign a) { return a == VerticalAlign::Bottom ? 0.f : a == VerticalAlign::Top ? 1.f : 0.5f; }

// The blinking bar after the last letter of the focused field.
void AppendCaret(const UIText& text, const UiNode& node, DrawList& out) {
    int px = std::max(text.lastPixelSize(), 8);
    float h = std::round(float(px) * 1.15f), w = std::max(2.f, std::round(float(px) * 0.08f));
    Rect drawn = text.lastDrawnRect();
    Vec2 at;
    if (drawn.w > 0.f) {
        at = {drawn.x + drawn.w + 1.f, drawn.y + drawn.h * 0.5f};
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

} // namespace

std::vector<UiNode> CollectUiNodes(const Scene& scene) {
    std::vector<UiNode> out;
    for (Canvas* canvas : uiwalk::RootCanvases(scene, false)) {
        UiNode root;
        root.rect = canvas->rootRect();
        root.frame = canvas->rootFrame();
        Walk(canvas->object(), root, true, out);
    }
    return out;
}

void CollectUiDraws(const Scene& scene, DrawList& out) {
    InputField* focused = InputField::Focused();
    if (focused && &focused->scene() != &scene) focused = nullptr;
    for (const UiNode& node : CollectUiNodes(scene)) {
        for (auto& c : node.object->components()) {
            auto* g = dynamic_cast<const UIGraphic*>(c.get());
            if (!g || !g->enabled()) continue;
            g->AppendDraws(node, out);
            if (focused && focused->textComponent == g && focused->CaretVisible())
                AppendCaret(*focused->textComponent, node, out);
        }
    }
}

SceneObject* HitTestUi(const Scene& scene, Vec2 p) {
    auto nodes = CollectUiNodes(scene);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->InClip(p) || !IsRaycastTarget(*it->object)) continue;
        if (it->rect.Contains(it->frame.ToLocal(p))) return const_cast<SceneObject*>(it->object);
    }
    return nullptr;
}

} // namespace engine
