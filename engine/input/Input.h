#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

namespace engine {

struct PointerEvent {
    Vec2 screen;  // pixels, y down
    Vec2 world;   // through the main camera
};

// Polled input state of the current frame. Mouse and touch both drive the primary pointer.
class Input {
public:
    static bool GetPointerDown() { return state().down; }  // pressed this frame
    static bool GetPointerUp() { return state().up; }      // released this frame
    static bool GetPointer() { return state().held; }      // held now
    static Vec2 PointerPosition() { return state().position; }
    static bool GetKeyDown(Key k);
    static const std::string& TypedText() { return state().typed; }

    // Frame loop side.
    static void BeginFrame();
    static void Apply(const PlatformEvent& e);
    static void Reset();

private:
    struct State {
        bool down = false, up = false, held = false;
        Vec2 position{};
        std::vector<Key> keys;
        std::string typed;
    };
    static State& state();
};

}  // namespace engine
