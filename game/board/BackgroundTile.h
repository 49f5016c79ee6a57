#pragma once
#include "engine/core/Object.h"

// An obstacle tile on a cell (breakable, lock or concrete). The board takes its hit points
// away; the tile clears itself off the board the frame after they run out.
class BackgroundTile : public engine::Component {
public:
    int hitPoints = 1;

    void TakeDamage(int amount) { hitPoints -= amount; }
    bool IsBroken() const { return hitPoints <= 0; }

    void Update() override;
};
