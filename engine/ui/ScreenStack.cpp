/*
 * Keeps an ordered list of a scene's panels and answers from it who gets input and the back key.
 * Push puts a ScreenMark on the panel; when the panel is destroyed, the mark calls Forget, so its
 * entry goes with it. Top, HasModal, Reaches, HandleBack and Names go through Shown, which skips
 * hidden panels without dropping their entries.
 */
#include "engine/ui/ScreenStack.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace engine {

// Rides on a pushed panel so that the stack hears of its destruction before the pointer dangles.
class ScreenMark : public Component {
public:
    // Null once the panel is taken off or the stack is gone, so a late OnDestroy calls nothing.
    ScreenStack* stack = nullptr;
    void OnDestroy() override {
        if (stack) stack->Forget(object());
    }
};

ScreenStack* ScreenStack::Of(const Scene& scene) { return scene.FindObjectOfType<ScreenStack>(true); }

void ScreenStack::Push(SceneObject& panel, ScreenOptions options) {
    // Dropping any old entry first keeps one entry per panel and puts a repeated push on top.
    Forget(panel);
    auto* mark = panel.GetComponent<ScreenMark>();
    if (!mark) mark = panel.AddComponent<ScreenMark>();
    mark->stack = this;
    entries_.push_back({&panel, std::move(options)});
    panel.SetActive(true);
}

void ScreenStack::Pop(SceneObject& panel) {
    Remove(panel);
    panel.SetActive(false);
}

void ScreenStack::Remove(SceneObject& panel) {
    // The mark stays on the panel, disarmed, and a later Push arms it again.
    if (auto* mark = panel.GetComponent<ScreenMark>()) mark->stack = nullptr;
    Forget(panel);
}

void ScreenStack::Forget(const SceneObject& panel) {
    std::erase_if(entries_, [&](const Entry& e) { return e.panel == &panel; });
}

bool ScreenStack::Contains(const SceneObject& panel) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.panel == &panel; });
}

// The pointers lead into entries_, so they hold only until the next push or removal.
std::vector<const ScreenStack::Entry*> ScreenStack::Shown() const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries_)
        if (!e.panel->IsDestroyed() && e.panel->activeInHierarchy()) out.push_back(&e);
    return out;
}

SceneObject* ScreenStack::Top() const {
    auto shown = Shown();
    return shown.empty() ? nullptr : shown.back()->panel;
}

bool ScreenStack::HasModal() const {
    for (const Entry* e : Shown())
        if (e->options.modal) return true;
    return false;
}

bool ScreenStack::Reaches(const SceneObject& object) const {
    auto shown = Shown();
    // Searched from the top down: with A modal, B modal and C not, pushed in that order, it stops
    // at B.
    auto floor = std::find_if(shown.rbegin(), shown.rend(), [](const Entry* e) { return e->options.modal; });
    if (floor == shown.rend()) return true;
    // The topmost modal screen and whatever was pushed over it.
    for (auto it = shown.rbegin(); it != std::next(floor); ++it)
        if (&object == (*it)->panel || object.IsDescendantOf((*it)->panel)) return true;
    return false;
}

bool ScreenStack::HandleBack() {
    auto shown = Shown();
    if (shown.empty()) {
        if (!sceneBack_) return false;
        sceneBack_();
        return true;
    }
    // Copied: the action usually pops its own screen, which would pull the entry from under us.
    auto action = shown.back()->options.onBack;
    // A top screen without an action ends it here; the scene's own action is not tried.
    if (!action) return false;
    action();
    return true;
}

std::vector<std::string> ScreenStack::Names() const {
    std::vector<std::string> out;
    for (const Entry* e : Shown()) out.push_back(e->panel->name());
    return out;
}

void ScreenStack::OnDestroy() {
    // Marks may outlive the stack on their panels, so they must let go of it.
    for (Entry& e : entries_)
        if (auto* mark = e.panel->GetComponent<ScreenMark>()) mark->stack = nullptr;
    entries_.clear();
}

ScreenStack& AddScreenStack(Scene& scene) {
    if (auto* existing = ScreenStack::Of(scene)) return *existing;
    return *scene.Create("ScreenStack")->AddComponent<ScreenStack>();
}

void HandleBackKey(Scene& scene) {
    if (!Input::GetKeyDown(Key::Escape)) return;
    if (auto* stack = ScreenStack::Of(scene)) stack->HandleBack();
}

}  // namespace engine
