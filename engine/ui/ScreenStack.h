#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene;

// How a screen behaves while it is on the stack.
struct ScreenOptions {
    // A modal screen takes every press: nothing under it reacts, not the UI, not the world.
    // A non-modal one (a small offer card over a running board) lets presses outside it through.
    bool modal = true;
    // What the back key does while this screen is the top one. Empty: the back key does nothing
    // (a loading overlay, a result panel whose buttons are the only ways on).
    std::function<void()> onBack;
};

// The panels and dialogs of one scene, top last. The top screens decide what the player can
// reach: the pointer, the keyboard focus and the back key go to the topmost modal screen and to
// any non-modal ones above it; everything under them stays still. A scene with nothing pushed
// behaves as if there were no stack. One per scene, on an object of its own (AddScreenStack).
//
// A screen is a panel object. Pushing shows it, popping hides it. A panel hidden by other means
// or destroyed while on the stack simply stops counting, so a stale entry can never block input.
class ScreenStack : public Component {
public:
    // The scene's stack, or null when it has none.
    static ScreenStack* Of(const Scene& scene);

    // Shows the panel on top. A panel already on the stack moves to the top with the new options.
    void Push(SceneObject& panel, ScreenOptions options = {});
    // Hides the panel and takes it off, wherever it stands. Not on the stack: hidden all the same.
    void Pop(SceneObject& panel);
    // Takes it off without hiding it (a panel that stays as a backdrop, say).
    void Remove(SceneObject& panel);

    bool Contains(const SceneObject& panel) const;
    // The top shown screen, or null.
    SceneObject* Top() const;
    bool IsTop(const SceneObject& panel) const { return Top() == &panel; }
    // True while a shown modal screen is on the stack: presses go nowhere else.
    bool HasModal() const;
    // Whether the pointer and the keyboard may reach this object now.
    bool Reaches(const SceneObject& object) const;

    // The back key: the top screen's action; with nothing shown on the stack, the scene's own.
    // Returns whether anything ran.
    bool HandleBack();
    void SetSceneBack(std::function<void()> onBack) { sceneBack_ = std::move(onBack); }

    // Names of the shown screens, bottom first (the state dump's ui.stack).
    std::vector<std::string> Names() const;

    void OnDestroy() override;

private:
    struct Entry {
        SceneObject* panel;
        ScreenOptions options;
    };
    friend class ScreenMark;
    void Forget(const SceneObject& panel);
    // Entries whose panel is shown, bottom first.
    std::vector<const Entry*> Shown() const;
    std::vector<Entry> entries_;
    std::function<void()> sceneBack_;
};

// Adds the scene's screen stack on an object named "ScreenStack".
ScreenStack& AddScreenStack(Scene& scene);

// Once a frame, after the focused text field: the back key goes to the stack.
void HandleBackKey(Scene& scene);

}  // namespace engine
