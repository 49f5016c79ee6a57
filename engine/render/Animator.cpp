/*
 * Runs one named state at a time and hands its function the time to show. Play rewinds the clock
 * and applies time 0 at once; each Update adds the frame's scaled or unscaled time, may round it
 * down to a pose step, then wraps or clamps it. While the state moves, the wait until its next
 * change goes to ChangeDue.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/ChangeDue.h"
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
    pose_ = 0;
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
    const bool moving = s.loop || elapsed_ < s.duration;
    if (posesPerSecond > 0.f) {
        // A hair over, so that a step summed from frame times lands on its pose.
        const long long pose = (long long)std::floor(double(elapsed_) * double(posesPerSecond) + 1e-4);
        if (moving) {
            // Time left until the next pose, less the same hair: at 10 poses a second and 0.25 s
            // elapsed, pose is 2 and next is about 0.05 s. It is reported before the early return
            // below, which skips frames that stay on one pose.
            const double next = (double(pose + 1) - 1e-4) / double(posesPerSecond) - double(elapsed_);
            useUnscaledTime ? ChangeDue::InRealSeconds(next) : ChangeDue::InGameSeconds(next);
        }
        if (pose == pose_) return;
        pose_ = pose;
        t = float(double(pose) / double(posesPerSecond));
    } else if (moving) {
        // A new pose every frame the animation's clock runs.
        useUnscaledTime ? ChangeDue::InRealSeconds(0.0) : ChangeDue::InGameSeconds(0.0);
    }
    if (s.loop && s.duration > 0.f)
        t = std::fmod(t, s.duration);
    else if (t > s.duration)
        t = s.duration;
    s.apply(object(), t);
}

}  // namespace engine
