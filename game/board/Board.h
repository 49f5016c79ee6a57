#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/Grid.h"
#include "game/data/BoardState.h"
#include "game/data/GemType.h"
#include "game/data/Level.h"

class Gem;
class MatchFinder;
class BackgroundTile;
class JokerManager;
class PlayerManager;
class RoundManager;
class WordSlot;
namespace engine {
class Camera;
}

// A gem template: what the board makes copies of. The kind is known without making a copy,
// so that template choice and the run test can look at it.
struct GemTemplate {
    GemType type = GemType::choOne;
    engine::Template tmpl;  // builds the gem object (picture, Gem component with `type`, collider)
};

// The grid of one level: construction, the cascade, deadlock test and shuffle.
class Board : public engine::Component {
public:
    using BoardState = ::BoardState;  // nested names as the design writes them: Board::BoardState::move
    using JokerState = ::JokerState;

    // --- wired in the scene --------------------------------------------------------------
    World world;
    int level = 0;
    int width = 5, height = 5;  // the scene's values, used when the level is missing
    bool isAutoGem = true;
    int gemCesit = 3;
    float bombChance = 2.f, wordChance = 3.f, wordChanceRange = 50.f;
    engine::Template bgTileTemplate;
    engine::Template bgTileBreakableTemplate, bgTileLockTemplate, bgTileConcreteTemplate;
    engine::Camera* _mainCam = nullptr;
    engine::SceneObject* bgObj = nullptr;
    engine::SceneObject* bgObjBack = nullptr;
    engine::SceneObject* bgObjTop = nullptr;
    std::vector<const GemTemplate*> gems;
    std::vector<const GemTemplate*> gemsAll;
    std::vector<const GemTemplate*> gemsAllY, gemsAllZ, gemsAllC;
    std::vector<const GemTemplate*> gemsAllList;
    Grid<Gem*> allGems;
    float gemSpeed = 8.f;
    MatchFinder* matchFind = nullptr;
    BoardState currentState = BoardState::wait;
    JokerState currentJokerState = JokerState::passive;
    const GemTemplate* bomb[3] = {nullptr, nullptr, nullptr};
    const GemTemplate* wordGem = nullptr;
    engine::Template wordMoveObject;
    int jokerIndex = 0;
    int totalLevel = 0;
    JokerManager* jokerManager = nullptr;
    WordSlot* wordSlot = nullptr;
    RoundManager* roundManager = nullptr;
    engine::Template trailTemplate;
    PlayerManager* playerManager = nullptr;
    static inline engine::Event DisBombCount, DisLolCount, DisHintCount, DisFireWCount;
    bool shuffleStart = false;
    Gem *nextGem = nullptr, *sagG = nullptr, *solG = nullptr, *altG = nullptr, *ustG = nullptr, *sagUstG = nullptr,
        *solUstG = nullptr, *sagAltG = nullptr, *solAltG = nullptr;
    engine::Template lolSpriteTemplate, fireworkSpriteTemplate;
    std::vector<Gem*> destroyTrailList;
    Grid<bool> blankSpaces;
    Grid<BackgroundTile*> breakableTiles, lockTiles, concreteTiles;
    std::vector<TileType> tileLayout;

    // --- engine steps ----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void DumpState(nlohmann::json& dump) const override;

    // --- construction ----------------------------------------------------------------------
    void ToDoGemList();
    void ToDoGemListNotAuto();
    void Setup();
    void GenerateBlankSpaces();
    void GenerateBreakableTiles();
    void GenerateLockTiles();
    void GenerateConcreteTiles();
    void SpawnGem(Cell pos, const GemTemplate* gemToSpawn);
    bool MatchesAt(Cell postToCheck, GemType kind) const;

    // --- clearing, gravity and refill -------------------------------------------------------
    void DestroyMatches();
    void DestroyMatchedGemAt(Cell pos);
    void DamageConcrete(int column, int row);
    engine::Routine DecreaseRowCo2();
    engine::Routine FillBoardCo();
    void RefillBoard();
    void CheckMisplacedGems();

    // --- deadlock and shuffle ---------------------------------------------------------------
    void ShuffleCheck();
    void ShuffleBoard();

    // --- special gems and jokers ------------------------------------------------------------
    void DestroyAndPutBomb(Cell pos);
    void NewBomb(Cell pos, const GemTemplate* gemToSpawn);
    void CreateTrailforBomb(Cell pos, Cell targetPos);
    void CreateTrailforLollipop(Cell bombPosition);
    void FireworkSpriteEffectTime(Cell fireworkPosition);
    void DestroyTrailBaslat();

    // --- hidden word ------------------------------------------------------------------------
    void DestroyMatchedGemAtWord(Cell pos);

    // Live gem objects of this board (the state dump's `gemCount`).
    int LiveGemCount() const;
};
