#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Image.h"

// An obstacle tile on a cell (breakable, lock or concrete). The board takes its hit points
// away; the tile shows its wear and clears itself off the board the frame after they run out.
class BackgroundTile : public engine::Component {
public:
    int hitPoints = 1;
    // Looks from most worn to whole; each lost hit point shows the next more worn one.
    std::vector<engine::SpritePtr> looks;

    void TakeDamage(int amount) { hitPoints -= amount; }
    bool IsBroken() const { return hitPoints <= 0; }

    void Awake() override;
    void Update() override;

private:
    void ShowWear();
    int startHitPoints_ = 1;
};

// The plain floor under a cell: light and dark alternate like a checkerboard.
class FloorTile : public engine::Component {
public:
    engine::SpritePtr light, dark;

    void Awake() override;
};
