/*
 * Folds platform events into one static record that the polled getters read. BeginFrame has to run
 * before a frame's events are applied, as it wipes what lasts one frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input::State& Input::state() {
    static State s;
    return s;
}

bool Input::GetKeyDown(Key k) {
    auto& keys = state().keys;
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

void Input::BeginFrame() {
    auto& s = state();
    // held and position carry over, so a drag goes on through frames without events. A press and
    // release within one frame leave both down and up set.
    s.down = s.up = false;
    s.keys.clear();
    s.typed.clear();
}

void Input::Apply(const PlatformEvent& e) {
    auto& s = state();
    switch (e.type) {
        case PlatformEvent::Type::PointerDown:
            s.down = s.held = true;
            s.position = e.position;
            break;
        case PlatformEvent::Type::PointerUp:
            s.up = true;
            s.held = false;
            s.position = e.position;
            break;
        case PlatformEvent::Type::PointerMove: s.position = e.position; break;
        case PlatformEvent::Type::Key: s.keys.push_back(e.key); break;
        case PlatformEvent::Type::Text: s.typed += e.text; break;
        default: break;
    }
}

void Input::Reset() { state() = State{}; }

}  // namespace engine
