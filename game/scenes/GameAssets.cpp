#include "game/scenes/GameAssets.h"

#include "engine/core/Scene.h"

const ArtSet& GameArt() {
    // Painting costs nothing here: a picture is painted when it is first drawn, so a run that
    // shows no frames never paints one.
    static const ArtSet art;
    return art;
}

const GemTemplates* GameAssets::TemplatesOf(const engine::Component& anyInScene) {
    auto* holder = anyInScene.scene().FindObjectOfType<GameAssets>(true);
    return holder ? holder->templates.get() : nullptr;
}
