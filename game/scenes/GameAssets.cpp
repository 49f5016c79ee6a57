#include "game/scenes/GameAssets.h"

#include "engine/core/Scene.h"
#include "game/scenes/GameSession.h"

const ArtSet& GameArt() {
    if (GameSession::skipArtAndSound) {
        static const ArtSet unpainted{ArtSet::Unpainted{}};
        return unpainted;
    }
    static const ArtSet art;
    return art;
}

const GemTemplates* GameAssets::TemplatesOf(const engine::Component& anyInScene) {
    auto* holder = anyInScene.scene().FindObjectOfType<GameAssets>(true);
    return holder ? holder->templates.get() : nullptr;
}
