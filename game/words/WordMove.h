#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

// The letter that flies from a released word gem to its slot. The board makes a copy of
// its `wordMoveObject` template at the gem's cell and aims it; the copy removes itself.
class WordMove : public engine::Component {
public:
    float speed = 7.f;
    engine::Vec2 targetPos{};  // world units; the letter flies flat, so depth is always 0
    bool canMove = false;

    // Shows this letter on the flying tile when set (a child sprite the template made).
    engine::SpriteRenderer* letterRenderer = nullptr;

    static constexpr float kLifetime = 0.7f;
    static constexpr float kTilt = 50.f;      // degrees: a fixed lean, not a spin
    static constexpr float kEndScale = 0.6f;  // the letter shrinks into its slot
    static constexpr float kLetterHeight = 0.55f;

    void Start() override;
    void Update() override;

    // Aims the letter at a slot of the hidden word and picks up the slot's letter for the
    // tile. What the board calls instead of writing targetPos and canMove itself.
    void FlyTo(const engine::SceneObject* slot);

    // A slot lives on the UI canvas, so its world position is where the camera sees its
    // centre. Before the first layout (or without a camera) the slot's own position stands in.
    static engine::Vec2 SlotWorldPosition(const engine::SceneObject* slot);

private:
    engine::Routine DestroyLaterCo();
    float age_ = 0.f;
};
