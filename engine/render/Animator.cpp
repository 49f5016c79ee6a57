#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Play(const std::string& name) {
    auto it = states.find(name);
    if (it == states.end()) {
        Log::Warning("Animator on " + object().name() + " has no state \"" + name + "\"");
        return;
    }
    current_ = name;
    elapsed_ = 0.f;
    if (it->second.apply) it->second.apply(object(), 0.f);
}

bool Animator::IsPlaying() const {
    auto it = states.find(current_);
    return it != states.end() && (it->second.loop || elapsed_ < it->second.duration);
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    auto it = states.find(current_);
    if (it == states.end() || !it->second.apply) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    const AnimationState& s = it->second;
    float t = elapsed_;
    if (s.loop && s.duration > 0.f)
        t = std::fmod(elapsed_, s.duration);
    else if (t > s.duration)
        t = s.duration;
    s.apply(object(), t);
}

}  // namespace engine
