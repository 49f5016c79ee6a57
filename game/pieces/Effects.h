#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "game/data/Grid.h"

// The small movers and timers that effect objects carry. None of them knows the board: the
// board creates the effect copies and, where it has to, aims them.

// Glides its object towards a cell, a fixed share of the remaining way each frame.
class TrailMove : public engine::Component {
public:
    float speed = 33.f;
    Cell targetPos{};
    bool canMove = false;

    void Update() override;
};

// The same glide, and the object ends itself a fixed time after it first shows, so a trail
// never outlives its flight.
class DestroyTrailMove : public engine::Component {
public:
    float speed = 20.f;
    Cell targetPos{};
    bool canMove = false;
    static constexpr float kLifetime = 0.4f;

    void Start() override;
    void Update() override;

private:
    engine::Routine EndAfterLifetime();
};

// Drifts up, right and away at a steady speed; the burst it belongs to ends it.
class FireworkMove : public engine::Component {
public:
    float moveSpeed = 10.f;

    void Update() override;
};

// Turns its object clockwise by a fixed step every frame.
class TurnAround : public engine::Component {
public:
    static constexpr float kStepDegrees = -0.2f;

    void Update() override;
};

// Steps its object's picture through numbered frames over `duration`, then holds the last.
class FramePlayer : public engine::Component {
public:
    std::vector<engine::SpritePtr> frames;
    float duration = 0.5f;

    void Awake() override;
    void Update() override;

private:
    void Show();
    float elapsed_ = 0.f;
};

// The pop left where a gem was destroyed: it swells and fades, then ends itself. The board
// never removes these, so every destroy effect must carry one.
class DestroyBurst : public engine::Component {
public:
    float lifetime = 0.5f;
    float startScale = 1.f;
    float endScale = 1.5f;
    bool fade = true;

    void Start() override;
    void Update() override;

private:
    engine::Routine EndAfterLifetime();
    float elapsed_ = 0.f;
};
