#include "game/board/BackgroundTile.h"

#include "engine/core/Scene.h"

// The board lets go of a tile the moment it breaks; removing the picture a frame later
// keeps the tile on screen while the gem on it is still bursting.
void BackgroundTile::Update() {
    if (IsBroken()) scene().Destroy(&object());
}
