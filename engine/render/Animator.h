#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A named animation state: a function of the time since the state began, applied to the
// object each frame (scale pulses, tints, frame swaps). Non-looping states hold their last pose.
struct AnimationState {
    float duration = 1.f;
    bool loop = false;
    std::function<void(SceneObject&, float t)> apply;  // t in seconds since the state began
};

class Animator : public Component {
public:
    std::map<std::string, AnimationState> states;
    std::string defaultState;  // played on activation when set
    bool useUnscaledTime = false;

    void AddState(const std::string& name, AnimationState s) { states[name] = std::move(s); }
    // Plays the named state from its start; an unknown name is logged and ignored.
    void Play(const std::string& name);
    void Stop() { current_.clear(); }
    const std::string& currentState() const { return current_; }
    bool IsPlaying() const;

    void OnEnable() override;
    void Update() override;

private:
    std::string current_;
    float elapsed_ = 0.f;
};

}  // namespace engine
