/*
 * Flies one letter tile to a slot while it shrinks, then destroys it. Start sets the lifetime
 * running and Update shrinks the tile from then on, but it travels only once FlyTo has set a
 * target and raised canMove.
 */
#include "game/words/WordMove.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

void WordMove::Start() { StartRoutine(DestroyLaterCo()); }

engine::Routine WordMove::DestroyLaterCo() {
    co_await engine::WaitForSeconds{kLifetime};
    scene().Destroy(&object());
}

void WordMove::Update() {
    engine::SceneObject& o = object();
    o.rotation = kTilt;
    age_ += engine::Time::deltaTime;
    // Halfway through its life, at 0.35 s, the tile is at scale 0.8.
    const float s = engine::Lerp(1.f, kEndScale, engine::Clamp01(age_ / kLifetime));
    o.localScale = {s, s};
    if (!canMove) return;
    // Each frame covers a share of the distance left, about 0.12 at 60 frames a second, so the
    // flight slows as it nears the slot. The clamp keeps a long frame from overshooting.
    const float t = engine::Clamp01(speed * engine::Time::deltaTime);
    const engine::Vec2 p = o.position();
    o.SetPosition(p + (targetPos - p) * t);
    o.depth = 0.f;
}

void WordMove::FlyTo(const engine::SceneObject* slot) {
    if (!slot) {
        engine::Log::Warning("WordMove: no slot to fly to; the letter stays where it is");
        return;
    }
    // Taken once: a slot that moves later is not followed. It is set before the checks below, so a
    // tile without a letter picture still flies.
    targetPos = SlotWorldPosition(slot);
    canMove = true;
    if (!letterRenderer || !engine::TextRenderer::Ready()) return;
    const engine::SceneObject* letterObj = slot->FindChild("TextWord");
    const auto* label = letterObj ? letterObj->GetComponent<engine::UIText>() : nullptr;
    if (!label || label->text.empty()) return;
    letterRenderer->sprite = engine::TextRenderer::Render({label->text, 96, true});
    if (const auto& sprite = letterRenderer->sprite; sprite && sprite->height > 0) {
        const float aspect = float(sprite->width) / float(sprite->height);
        letterRenderer->size = {kLetterHeight * aspect, kLetterHeight};
    }
}

engine::Vec2 WordMove::SlotWorldPosition(const engine::SceneObject* slot) {
    if (!slot) return {};
    const auto* rt = slot->GetComponent<engine::RectTransform>();
    const engine::Camera* cam = engine::Camera::main();
    if (rt && rt->laidOut() && cam) return cam->ScreenToWorld(rt->ScreenCenter());
    return slot->position();
}
