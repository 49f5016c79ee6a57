#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/art/ArtSet.h"
#include "game/board/GemTemplates.h"

// Pictures are drawn once per run, on first use, and shared by every scene.
const ArtSet& GameArt();

// Keeps the game scene's templates alive for as long as the scene is: the board's pools
// point into them.
class GameAssets : public engine::Component {
public:
    std::unique_ptr<GemTemplates> templates;

    // The templates wired into this board's scene, or null.
    static const GemTemplates* TemplatesOf(const engine::Component& anyInScene);
};
