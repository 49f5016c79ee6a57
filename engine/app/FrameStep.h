#pragma once
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class Scene;

// One frame of a scene, in the engine's order, written once here:
//   1. input: the frame's events; a press goes to the UI first, else to the topmost world
//      collider
//   2. clock: scaled and unscaled time advance
//   3. first-activation steps, the focused text field, the back key (to the screen stack),
//      per-frame steps
//   4. timed routines and scheduled calls
//   5. deferred destroys
// The Engine runs it for its scene every frame (then the scene switch, layout and drawing);
// test drivers run it on a scene they hold. Quit events are the caller's. Returns whether
// the UI took the frame's last pointer event.
bool StepFrame(Scene& scene, float dt, const std::vector<PlatformEvent>& events = {});

// Step 2 alone, for a frame with no scene.
void AdvanceClock(float dt);

}  // namespace engine
