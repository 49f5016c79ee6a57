#include <algorithm>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

struct Space {
    Rect rect;
    UiFrame frame;
    float canvasScale;
    float screenHeight;
};

void FitToChildren(RectTransform& rt, const LayoutGroup& group, const Rect& parentRect) {
    if (!group.fitWidth && !group.fitHeight) return;
    float width = (rt.anchorMax.x - rt.anchorMin.x) * parentRect.w + rt.sizeDelta.x;
    Vec2 preferred = group.PreferredSize(width);
    if (group.fitWidth) rt.sizeDelta.x = preferred.x - (rt.anchorMax.x - rt.anchorMin.x) * parentRect.w;
    if (group.fitHeight) rt.sizeDelta.y = preferred.y - (rt.anchorMax.y - rt.anchorMin.y) * parentRect.h;
}

void LayoutNode(SceneObject& o, const Space& parent);

// A hidden object that has been laid out before keeps its children's places until it shows
// again (the frame it shows lays them out before drawing): the closed panels of a scene are
// most of its UI, and laying them all out every frame was most of a frame.
bool SkipsChildren(const SceneObject& o, const RectTransform& rt) { return !o.activeSelf() && rt.laidOut(); }

// `rt` is the object's own, when it has one: looked up once a visit, not once a question.
void LayoutChildren(SceneObject& o, const Space& own, const RectTransform* rt) {
    UiParts scratch;
    const UiParts& parts = rt ? rt->parts() : uiwalk::PartsOf(o, scratch);
    LayoutGroup* group = parts.layout;
    ScrollView* scroll = parts.scroll;
    if (group && group->enabled()) group->Arrange(own.rect);
    // By place, not by iterator: nothing here re-parents, but stay safe if something did.
    for (size_t i = 0; i < o.children().size(); ++i)
        if (SceneObject* ch = o.children()[i]; !ch->IsDestroyed()) LayoutNode(*ch, own);

    if (scroll && scroll->enabled()) {
        scroll->MeasureBounds();
        if (scroll->ApplyPending()) {
            // The content moved: lay its part of the tree out again where it now sits.
            SceneObject& content = scroll->content->object();
            Space around = own;
            if (content.parent() && uiwalk::ContextOf(*content.parent(), around.rect, around.frame))
                LayoutNode(content, around);
            scroll->MeasureBounds();
        }
    }
}

void LayoutNode(SceneObject& o, const Space& parent) {
    Space own = parent;
    auto* rt = o.GetComponent<RectTransform>();
    if (rt) {
        const UiParts& parts = rt->parts();
        const Rect& pr = parent.rect;
        if (parts.layout && parts.layout->enabled()) FitToChildren(*rt, *parts.layout, pr);
        Vec2 aMin{pr.x + pr.w * rt->anchorMin.x, pr.y + pr.h * rt->anchorMin.y};
        Vec2 aMax{pr.x + pr.w * rt->anchorMax.x, pr.y + pr.h * rt->anchorMax.y};
        Vec2 size{std::max(0.f, aMax.x - aMin.x + rt->sizeDelta.x), std::max(0.f, aMax.y - aMin.y + rt->sizeDelta.y)};
        Vec2 pivotPos{Lerp(aMin.x, aMax.x, rt->pivot.x) + rt->anchoredPosition.x,
                      Lerp(aMin.y, aMax.y, rt->pivot.y) + rt->anchoredPosition.y};
        Rect local{-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y};
        Vec2 scale = o.localScale;
        if (UIButton* button = parts.button; button && button->enabled()) {
            float s = button->VisualScale();
            scale = {scale.x * s, scale.y * s};
        }
        own.rect = local;
        own.frame = parent.frame.Child(pivotPos, scale, o.rotation);
        const bool skip = SkipsChildren(o, *rt);
        rt->SetLayoutResult(local, own.frame, pr, parent.canvasScale, parent.screenHeight);
        // Kept in step so that position() of a UI object reads canvas units.
        o.localPosition = pivotPos;
        if (skip) return;
    }
    LayoutChildren(o, own, rt);
}

}  // namespace

void LayoutUi(Scene& scene, Vec2 screenSizePx) {
    for (Canvas* canvas : uiwalk::RootCanvases(scene, true)) {
        canvas->SetScreen(screenSizePx);
        Space root{canvas->rootRect(), canvas->rootFrame(), canvas->scaleFactor(), canvas->screenSize().y};
        SceneObject& o = canvas->object();
        auto* rt = o.GetComponent<RectTransform>();
        if (rt) rt->SetLayoutResult(root.rect, root.frame, root.rect, root.canvasScale, root.screenHeight);
        LayoutChildren(o, root, rt);
    }
}

}  // namespace engine
