#include "game/board/BackgroundTile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

void BackgroundTile::Awake() {
    startHitPoints_ = hitPoints;
    ShowWear();
}

// The board lets go of a tile the moment it breaks; removing the picture a frame later
// keeps the tile on screen while the gem on it is still bursting.
void BackgroundTile::Update() {
    if (IsBroken()) {
        scene().Destroy(&object());
        return;
    }
    ShowWear();
}

void BackgroundTile::ShowWear() {
    if (looks.empty()) return;
    auto* sprite = object().GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    const int last = int(looks.size()) - 1;
    sprite->sprite = looks[size_t(std::clamp(last - (startHitPoints_ - hitPoints), 0, last))];
}

// Creation steps run once the copy stands at its cell, so the cell decides the shade.
void FloorTile::Awake() {
    auto* sprite = object().GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    const engine::Vec2 p = object().position();
    const bool odd = (int(std::lround(p.x)) + int(std::lround(p.y))) % 2 != 0;
    sprite->sprite = odd ? dark : light;
}
