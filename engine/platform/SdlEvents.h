#pragma once
#include <SDL.h>

#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// Turns SDL's events into the engine's: one primary pointer from the mouse or the first finger,
// in renderer pixels; the editing keys; typed text while text input is on.
class SdlEventTranslator {
public:
    // Window size in window units and the renderer's output in pixels (they differ on high-DPI).
    void SetSizes(Vec2 window, Vec2 output);
    void SetTextInput(bool on) { textInput_ = on; }
    // With SDL_HINT_MOUSE_TOUCH_EVENTS on, every mouse click also arrives as a finger; the
    // finger is then the one used so that a click is not a double tap.
    void SetMouseAlsoTouches(bool on) { mouseAlsoTouches_ = on; }

    void Translate(const SDL_Event& e, std::vector<PlatformEvent>& out);
    // True once after the window was exposed or resized: the picture must be drawn again.
    bool TakeRedrawNeeded();

private:
    Vec2 MousePixels(int x, int y) const;
    void PointerEvent(PlatformEvent::Type type, Vec2 at, std::vector<PlatformEvent>& out);

    Vec2 window_{540.f, 960.f}, output_{540.f, 960.f};
    bool textInput_ = false;
    bool mouseAlsoTouches_ = false;
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
    Vec2 last_{};
    bool redraw_ = true;
};

}  // namespace engine
