#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

// Beyond this many pixels from the press a moving pointer is a scroll, not a click.
constexpr float kDragThresholdPx = 10.f;

// The press in progress. The pressed controls keep their own flags, so nothing here can
// outlive an object that is destroyed mid-press.
struct Gesture {
    const Scene* scene = nullptr;
    bool active = false;
    Vec2 pressAt{};
};

Gesture& gesture() {
    static Gesture g;
    return g;
}

template <class T>
std::vector<T*> Pressed(Scene& scene) {
    std::vector<T*> out;
    for (T* c : scene.FindObjectsOfType<T>(true))
        if (c->pressed()) out.push_back(c);
    return out;
}

void CancelAll(Scene& scene) {
    for (auto* b : Pressed<UIButton>(scene)) b->CancelPress();
    for (auto* f : Pressed<InputField>(scene)) f->CancelPress();
    for (auto* s : Pressed<ScrollView>(scene)) s->EndPress();
}

bool OnDown(Scene& scene, Vec2 p) {
    Gesture& g = gesture();
    if (g.active && g.scene == &scene) CancelAll(scene);  // a release we never saw
    g = {};
    SceneObject* hit = HitTestUi(scene, p);
    if (!hit) {
        // A modal screen swallows the press: the world under it must not get it either.
        const ScreenStack* stack = ScreenStack::Of(scene);
        return stack && stack->HasModal();
    }
    g = {&scene, true, p};
    if (SceneObject* target = uiwalk::ClickHandlerOf(hit)) {
        if (auto* b = target->GetComponent<UIButton>(); b && b->enabled())
            b->BeginPress();
        else if (auto* f = target->GetComponent<InputField>())
            f->BeginPress();
    }
    if (SceneObject* scroller = uiwalk::ScrollHandlerOf(hit)) scroller->GetComponent<ScrollView>()->BeginPress(p);
    return true;
}

bool OnMove(Scene& scene, Vec2 p) {
    Gesture& g = gesture();
    if (!g.active || g.scene != &scene) return false;
    for (auto* s : Pressed<ScrollView>(scene)) {
        if (!s->dragging() && Vec2::Distance(p, g.pressAt) > kDragThresholdPx) {
            s->BeginDrag();
            // The scroll takes the gesture over: no control under the finger clicks now.
            for (auto* b : Pressed<UIButton>(scene)) b->CancelPress();
            for (auto* f : Pressed<InputField>(scene)) f->CancelPress();
        }
        s->DragTo(p);
    }
    auto buttons = Pressed<UIButton>(scene);
    if (!buttons.empty()) {
        SceneObject* over = uiwalk::ClickHandlerOf(HitTestUi(scene, p));
        for (auto* b : buttons) b->SetPointerOver(over == &b->object());
    }
    return true;
}

bool OnUp(Scene& scene, Vec2 p) {
    Gesture& g = gesture();
    if (!g.active || g.scene != &scene) return false;
    OnMove(scene, p);
    g = {};
    SceneObject* over = uiwalk::ClickHandlerOf(HitTestUi(scene, p));
    std::vector<UIButton*> clicked;
    for (auto* b : Pressed<UIButton>(scene))
        if (b->EndPress(over == &b->object())) clicked.push_back(b);
    InputField* focus = nullptr;
    for (auto* f : Pressed<InputField>(scene))
        if (f->EndPress(over == &f->object())) focus = f;
    for (auto* s : Pressed<ScrollView>(scene)) s->EndPress();
    if (focus) focus->Focus();
    // Handlers run last: they may hide, destroy or rebuild what was pressed.
    for (auto* b : clicked) b->onClick.Invoke();
    return true;
}

// The wheel scrolls the scroll view under the pointer (the innermost one), and nothing else.
bool OnWheel(Scene& scene, Vec2 p, float notches) {
    SceneObject* hit = HitTestUi(scene, p);
    if (!hit) return false;
    if (SceneObject* scroller = uiwalk::ScrollHandlerOf(hit)) scroller->GetComponent<ScrollView>()->Wheel(notches);
    return true;
}

}  // namespace

bool HandleUiPointer(Scene& scene, const PlatformEvent& e) {
    switch (e.type) {
        case PlatformEvent::Type::PointerDown: return OnDown(scene, e.position);
        case PlatformEvent::Type::PointerMove: return OnMove(scene, e.position);
        case PlatformEvent::Type::PointerUp: return OnUp(scene, e.position);
        case PlatformEvent::Type::Wheel: return OnWheel(scene, e.position, e.wheel);
        default: return false;
    }
}

void HandleUiKeys(Scene& scene) {
    InputField* f = InputField::Focused();
    if (!f || &f->scene() != &scene) return;
    const ScreenStack* stack = ScreenStack::Of(scene);
    if (!f->IsActiveAndEnabled() || (stack && !stack->Reaches(f->object()))) {
        f->Unfocus();
        return;
    }
    f->HandleKeys();
}

}  // namespace engine
