#include "game/scenes/GameAssets.h"

#include "engine/core/Scene.h"

const ArtSet& GameArt() {
    static const ArtSet art;
    return art;
}

const GemTemplates* GameAssets::TemplatesOf(const engine::Component& anyInScene) {
    auto* holder = anyInScene.scene().FindObjectOfType<GameAssets>(true);
    return holder ? holder->templates.get() : nullptr;
}
