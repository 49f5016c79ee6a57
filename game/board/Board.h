#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/BoardState.h"
#include "game/data/GemType.h"
#include "game/data/Grid.h"
#include "game/data/Level.h"

class Gem;
class MatchFinder;
class BackgroundTile;
class JokerManager;
class PlayerManager;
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
    // The level's: runs of 4, L and T shapes and runs of 5 that the player lines up make
    // special gems (a firework, a dynamite, a lollipop). Off, only chance and jokers do.
    bool matchSpecials = false;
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
    // The gem standing in each cell. Only the board writes it (the operations under "the
    // grid's one writer"); everyone else reads.
    const Grid<Gem*>& allGems = grid_;
    float gemSpeed = 8.f;
    MatchFinder* matchFind = nullptr;
    // The input gate, worked out from the holds: `wait` while any is held, else `move`.
    BoardState currentState() const { return holds_ ? BoardState::wait : BoardState::move; }
    JokerState currentJokerState = JokerState::passive;
    const GemTemplate* bomb[3] = {nullptr, nullptr, nullptr};
    const GemTemplate* wordGem = nullptr;
    engine::Template wordMoveObject;
    int jokerIndex = 0;
    int totalLevel = 0;
    JokerManager* jokerManager = nullptr;
    WordSlot* wordSlot = nullptr;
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

    // --- why the board refuses input ------------------------------------------------------
    // Each hold has one owner (BoardState.h says who); adding a hold already held, or taking
    // away one not held, changes nothing.
    void AddHold(InputHold hold);
    void RemoveHold(InputHold hold);
    bool HasHold(InputHold hold) const;

    // --- the grid's one writer --------------------------------------------------------------
    // Every gem on the board stands in exactly one cell, and its posIndex names that cell.
    //
    // A copy of the template starting at `start` (board units), named after its cell, standing
    // in allGems[pos] and set up; null (and logged) for a template that makes no gem.
    Gem* CreateGem(Cell pos, const GemTemplate* tmpl, engine::Vec2 start);
    // The gem takes the empty cell `to`; it glides there by itself.
    void MoveGem(Gem* gem, Cell to);
    // A drag of `gem` onto the cell `with`: the two trade cells unless a lock stands on either
    // cell or the other gem is a fixed stone. Gives the gem standing in `with` (null when
    // there is none or a lock forbids the swap); the dragged gem's posIndex says where it
    // stands now.
    Gem* SwapGems(Gem* gem, Cell with);
    // Sends a swap back: `gem` to its previousPos, `other` to the cell `gem` leaves.
    void UndoSwap(Gem* gem, Gem* other);
    // Takes the gem off without a trace: no effect, no diamonds (a joker's spot, a script).
    void RemoveGem(Cell pos);
    // Every gem off, and the grid sized to the board.
    void ClearGems();
    // The gem stands on this board. Safe with a pointer to a gem that is gone.
    bool HoldsGem(const Gem* gem) const;

    // --- engine steps ----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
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
    // Destroys the listed gems and starts the cascade with the board held (a swap's match).
    // `swapped`: the cells the swap's two gems stand in, where a special gem the match makes
    // is put (with matchSpecials).
    void DestroyMatches(std::vector<Cell> swapped = {});
    void DestroyMatchedGemAt(Cell pos);
    void DamageConcrete(int column, int row);
    // The cascade's stages, each awaited in turn by CascadeCo.
    engine::Routine DecreaseRowCo2();  // gravity, then 0.3 s
    engine::Routine FillBoardCo();     // 0.4 s, refill, 0.4 s, match finding, 0.4 s
    void RefillBoard();
    // A cascade is running (held or open).
    bool CascadeRunning() const { return cascade_ != 0; }
    // Nothing is about to change the grid by itself: no cascade runs or waits to go on, and
    // no swap is settling. The hint's cascade leaves the board in `move`, so `move` alone
    // does not say the holes are filled; this does.
    bool AtRest() const { return cascade_ == 0 && !cascadeCut_ && !HasHold(InputHold::Swap); }

    // --- deadlock and shuffle ---------------------------------------------------------------
    void ShuffleCheck();
    void ShuffleBoard();
    // One step the deadlock test's patterns stand for: the gem in `from` steps into `to`.
    struct PossibleMove {
        Cell from, to;
        bool operator==(const PossibleMove&) const = default;
    };
    // Every step the deadlock test's patterns find, in the order its scan meets them. Like the
    // test, it does not ask whether the swap is allowed (SwapMatches does).
    std::vector<PossibleMove> PossibleMoves() const;
    // Swapping the gems of these side-by-side cells is allowed (no lock, no fixed stone, no
    // opened word gem) and lines up three.
    bool SwapMatches(Cell a, Cell b) const;

    // --- special gems and jokers ------------------------------------------------------------
    void DestroyAndPutBomb(Cell pos);
    void NewBomb(Cell pos, const GemTemplate* gemToSpawn);
    void CreateTrailforBomb(Cell pos, Cell targetPos);
    void CreateTrailforLollipop(Cell bombPosition);
    void FireworkSpriteEffectTime(Cell fireworkPosition);
    void DestroyTrailBaslat();

    // A special gem a match makes (with matchSpecials): where, and which entry of `bomb`.
    struct MadeSpecial {
        Cell at;
        int bombIndex;
        bool operator==(const MadeSpecial&) const = default;
    };
    // What the runs standing on the board now would make when cleared: a run of 5 or more a
    // lollipop, an L or T (runs of one kind crossing) a dynamite, a run of 4 a firework. It
    // goes on a swapped cell in the group, else at the crossing or the longest run's middle.
    std::vector<MadeSpecial> PlanMadeSpecials(const std::vector<Cell>& swapped) const;

    // --- hidden word ------------------------------------------------------------------------
    void DestroyMatchedGemAtWord(Cell pos);

    // Live gem objects of this board (the state dump's `gemCount`).
    int LiveGemCount() const;

    // --- additions of the board's own -------------------------------------------------------
    // Diamonds this board has credited so far; kept even when the scene has no PlayerManager,
    // so a headless check can see what was earned.
    int creditedDiamonds = 0;

    // Ascending comparison of two gems' columns (rows) for the sound grouping.
    static int SortByPosX(const Gem* a, const Gem* b);
    static int SortByPosY(const Gem* a, const Gem* b);
    engine::Routine DestroyLolSpriteObj(engine::SceneObject* effect);
    engine::Routine DestroyFireworkSpriteObj(engine::SceneObject* effect);

    // Shuffles in a row that found no move before the board redraws gems to make one.
    static constexpr int kShufflesBeforeRedraw = 3;

    // Waits of the cascade and lifetimes of the bursts, in seconds.
    static constexpr float kGravityWait = 0.3f;
    static constexpr float kRefillWait = 0.4f;
    static constexpr float kFindWait = 0.4f;
    static constexpr float kSettleWait = 0.4f;
    static constexpr float kLollipopBurstLife = 0.7f;
    static constexpr float kFireworkBurstLife = 1.0f;
    static constexpr int kMaxRedraws = 100;

private:
    enum class Sfx { GemBreak, GemBreakTwo, GemBreakThree, GemBreakFour, Explode, WordBreak, LollipopBreak };

    // Construction helpers.
    void ReadLevel();
    void ClipToCells();
    void FillGemsFrom(const std::vector<std::vector<const GemTemplate*>*>& pools);
    bool TileCellOnBoard(const TileType& t, const char* pass) const;
    BackgroundTile* LayTile(const TileType& t, const engine::Template& tmpl, Grid<BackgroundTile*>& grid,
                            const char* what);
    const GemTemplate* DrawGemTemplate() const;

    // Cascade helpers.
    enum class CascadeFrom { Fall, Refill };
    // Starts the one cascade; a cascade already running gives way to it (its holes are
    // the new one's to fill).
    void StartCascade(CascadeFrom from, bool holdInput);
    engine::Routine CascadeCo(CascadeFrom from);
    void EndCascade();
    void DestroyListedGems();
    void ApplyGravity();
    size_t FindMatchesNow();
    bool RedrawForAMove();
    void TakeOff(Cell pos);
    std::vector<Gem*> LiveGems() const;
    bool IsLiveObject(const engine::SceneObject* o) const;
    void PlaceEffect(const engine::Template& tmpl, Cell pos);

    // Calls out to the other scene controllers, each written once in BoardCallsOut.cpp.
    void FindControllers();
    void FitBackground();
    void PlaySfx(Sfx sound);
    bool WordGemAllowed() const;
    void CreditDiamonds(int amount);
    int SpendPlacingJoker();
    void CancelJoker();
    void SpendHint();
    void SendLetterToSlot(Cell pos, Gem* wordGemToSend);

    Grid<Gem*> grid_;
    // The one running cascade, whether it holds the board, and whether hiding the board cut
    // it short (it picks up again when the board is shown).
    RoutineId cascade_ = 0;
    bool cascadeHolds_ = false;
    bool cascadeCut_ = false;
    size_t matchesFound_ = 0;
    // The cells of the swap whose match is being destroyed (empty for a cascade's matches).
    std::vector<Cell> swapped_;
    // Cascades in a row that ended in a shuffle finding no move.
    int shufflesWithoutMove_ = 0;
    // One bit per InputHold; a new board is not started yet.
    uint32_t holds_ = 1u << unsigned(InputHold::NotStarted);
    bool warnedNoTemplates_ = false;
};
