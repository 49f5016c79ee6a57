#pragma once
#include <string>

#include "game/data/Level.h"

class ArtSet;

// A level's layout as a picture, in the game's own art: the hidden word's closed slots, the
// board's cells with its holes and its breakable, lock and concrete tiles, and the gems the
// level may deal (its pool, special gems by chance, stones). For reviews and documents; it
// shows what any start of the level shares, not one deal of gems.
// False (and a line on stderr) when the file cannot be written.
bool SaveLevelPicture(const Level& level, int number, const ArtSet& art, const std::string& path);
