#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/data/Grid.h"

class Board;
class Gem;

// Decides which gems go: runs of three or more, finished word gems, and the areas of the
// special gems next to them, spreading in chains.
class MatchFinder : public engine::Component {
public:
    Board* board = nullptr;
    std::vector<Gem*> currentMatches;

    void Awake() override;

    void FindAllMatches();
    void CheckForBombs();
    void MarkBombArea(Cell bombPos, Gem* theBomb);
    void MarkBombAreaArt(Cell bombPos, Gem* theBomb);
    void MarkBombAreaFirework(Cell bombPos, Gem* theBomb);
};
