/*
 * Drives short-lived effect objects: components move, scale, fade or frame-step the object that
 * carries them, once per Update. The gliding ones stay put until `canMove` is set and share one
 * helper. Those that end themselves start a routine in Start, which waits out the lifetime and
 * destroys the whole object, independent of what Update has drawn.
 */
#include "game/pieces/Effects.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {
void GlideTowards(engine::SceneObject& o, Cell target, float speed) {
    const engine::Vec2 p = o.position();
    const engine::Vec2 t{float(target.x), float(target.y)};
    // The clamp stops a long frame from overshooting: at speed 20, a frame of 0.05 s or more lands
    // exactly on the target.
    o.SetPosition(p + (t - p) * engine::Clamp01(speed * engine::Time::deltaTime));
    o.depth = 0.f;
}
}  // namespace

void TrailMove::Update() {
    if (canMove) GlideTowards(object(), targetPos, speed);
}

void DestroyTrailMove::Start() { StartRoutine(EndAfterLifetime()); }

void DestroyTrailMove::Update() {
    if (canMove) GlideTowards(object(), targetPos, speed);
}

engine::Routine DestroyTrailMove::EndAfterLifetime() {
    co_await engine::WaitForSeconds{kLifetime};
    scene().Destroy(&object());
}

void FireworkMove::Update() {
    const float step = moveSpeed * engine::Time::deltaTime;
    engine::SceneObject& o = object();
    o.localPosition += engine::Vec2{step, step};
    o.depth += step;
}

// A step per frame, not per second: the spin follows the frame rate, which is what the
// burst was tuned against.
void TurnAround::Update() { object().rotation += kStepDegrees; }

void FramePlayer::Awake() { Show(); }

void FramePlayer::Update() {
    elapsed_ += engine::Time::deltaTime;
    Show();
}

void FramePlayer::Show() {
    if (frames.empty()) return;
    auto* sprite = object().GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // A zero duration goes straight to the last frame instead of dividing by zero.
    const float t = duration > 0.f ? engine::Clamp01(elapsed_ / duration) : 1.f;
    const size_t last = frames.size() - 1;
    // With 4 frames, t = 0.5 picks index 2; t = 1 gives 4, which `min` holds at 3.
    sprite->sprite = frames[std::min(last, size_t(t * float(frames.size())))];
}

void DestroyBurst::Start() { StartRoutine(EndAfterLifetime()); }

void DestroyBurst::Update() {
    elapsed_ += engine::Time::deltaTime;
    // Halfway, the default burst has scale 1.25 and alpha 127.
    const float t = lifetime > 0.f ? engine::Clamp01(elapsed_ / lifetime) : 1.f;
    const float s = engine::Lerp(startScale, endScale, t);
    object().localScale = {s, s};
    if (!fade) return;
    if (auto* sprite = object().GetComponent<engine::SpriteRenderer>())
        sprite->color = sprite->color.WithAlpha(uint8_t(255.f * (1.f - t)));
}

engine::Routine DestroyBurst::EndAfterLifetime() {
    co_await engine::WaitForSeconds{lifetime};
    scene().Destroy(&object());
}
