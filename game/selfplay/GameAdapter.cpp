/*
 * Lets a simulated player run the real game from outside: it reads what the scene shows and acts
 * by injecting pointer and text events. The looks go through Game(), which keeps pointers to the
 * scene's main objects and finds them again when the scene changes. Each action injects an event
 * and then calls Step, so the game handles it in a frame before the next one comes. Time passes
 * only through Step, which either runs an engine frame itself or hands over to a callback given by
 * the owner. OpenGame has to load the scene before the looks return anything but their empty
 * values.
 */
#include "game/selfplay/GameAdapter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SoundLog.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"
#include "game/board/BackgroundTile.h"
#include "game/board/Board.h"
#include "game/data/GemKinds.h"
#include "game/pieces/Gem.h"
#include "game/pieces/JokerManager.h"
#include "game/round/RoundManager.h"
#include "game/scenes/FirstLevelGuide.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSession.h"
#include "game/words/WordLetters.h"
#include "game/words/WordSlot.h"
#include "game/words/Words.h"

namespace selfplay {
namespace {

// The controls a player presses, by the names the scene gives them.
constexpr const char* kStartButton = "startButton";
constexpr const char* kGuideNextButton = "guideNextButton";
constexpr const char* kShuffleButton = "shuffleButton";
constexpr const char* kAnswerField = "answerField";
constexpr const char* kAnswerButton = "answerButton";

// Click finds controls by these texts, so they must match the scene's names letter for letter. A
// wrong one does not fail to compile; the tap just lands on nothing.
const char* JokerButton(Joker j) {
    switch (j) {
        case Joker::dynamite: return "objDinamit";
        case Joker::lollipop: return "objLollipop";
        case Joker::firework: return "objFirework";
        case Joker::hint: return "objHand";
    }
    return "";
}

// Turns the player's joker into the game's own type. The last return is for a value outside the
// enum: free is what JokerPicked reads as no joker.
JokerManager::JokerType JokerTypeOf(Joker j) {
    switch (j) {
        case Joker::dynamite: return JokerManager::JokerType::dinamit;
        case Joker::lollipop: return JokerManager::JokerType::lollipop;
        case Joker::firework: return JokerManager::JokerType::firework;
        case Joker::hint: return JokerManager::JokerType::hint;
    }
    return JokerManager::JokerType::free;
}

// What a piece is to a player follows from the kind's role; the specials differ by what they clear.
Piece PieceOf(GemType t) {
    switch (KindOf(t).role) {
        case GemRole::ordinary: return Piece::plain;
        case GemRole::stone: return Piece::stone;
        case GemRole::fixedStone: return Piece::fixedStone;
        case GemRole::word: return Piece::word;
        case GemRole::special: break;
    }
    // Reached for the special role alone. A special that is neither of the two named here counts
    // as a firework.
    switch (t) {
        case GemType::bomb: return Piece::dynamite;
        case GemType::bombArt: return Piece::lollipop;
        default: return Piece::firework;
    }
}

// 0 stands for no tile at all. A tile that is still there with no hit points left counts as 1, so
// the player does not take its cell for cleared.
int HitsLeft(const BackgroundTile* t) { return t ? std::max(t->hitPoints, 1) : 0; }

template <class T>
T* Find(engine::Scene* s) {
    return s ? s->FindObjectOfType<T>(true) : nullptr;
}

}  // namespace

// Borrowed pointers into one scene, which owns the objects. Any of them can be null, so each
// reader checks the ones it uses.
struct GameAdapter::Parts {
    const engine::Scene* scene = nullptr;
    ::Board* board = nullptr;
    WordSlot* word = nullptr;
    RoundManager* round = nullptr;
    JokerManager* jokers = nullptr;
    Words* words = nullptr;
    FirstLevelGuide* guide = nullptr;
};

// Looks the objects up once per scene instead of on each question. A different scene pointer
// replaces the whole set, so pointers into the former scene are not used again. With no scene, the
// set is all nulls.
const GameAdapter::Parts& GameAdapter::Game() const {
    engine::Scene* s = Scene();
    if (!parts_ || parts_->scene != s) {
        parts_ = std::make_shared<Parts>();
        parts_->scene = s;
        parts_->board = Find<::Board>(s);
        parts_->word = Find<WordSlot>(s);
        parts_->round = Find<RoundManager>(s);
        parts_->jokers = Find<JokerManager>(s);
        parts_->words = Find<Words>(s);
        parts_->guide = Find<FirstLevelGuide>(s);
    }
    return *parts_;
}

GameAdapter::GameAdapter(engine::Engine& engine, float dt) : engine_(engine), dt_(dt) {}

// The owner's callback makes the frames, so the frame length is 0 here; Step does not read it when
// frames.step is set.
GameAdapter::GameAdapter(engine::Engine& engine, Frames frames)
    : engine_(engine), dt_(0.f), frames_(std::move(frames)) {}

void GameAdapter::OpenGame(engine::Engine& engine, const std::string& worldPath) {
    // Set before the scene is loaded, so that the path is already in place when the scene is
    // built. The registration is guarded, so opening the game again just loads the scene anew.
    GameSession::worldPath = worldPath;
    if (!engine.HasScene("Game")) engine.RegisterScene("Game", [](engine::Scene& scene) { BuildGameScene(scene); });
    engine.LoadSceneNow("Game");
}

engine::Scene* GameAdapter::Scene() const { return engine_.scene(); }

void GameAdapter::Step() {
    // With a callback the owner does the whole frame: the pacing, the shuffle count and the
    // emptying of the logs below are skipped.
    if (frames_.step) {
        frames_.step();
        return;
    }
    engine_.Frame(dt_);
    if (realtime_) {
        engine::Platform& p = engine_.platform();
        const double now = p.Now();
        // At 10.0 s with a target of 9.5 the target jumps to now, and the frame sleeps one full
        // dt. With a target of 9.9 it is kept, and the next frames run without sleep until the 0.1
        // s is made up.
        if (pacedUntil_ < now - 0.25) pacedUntil_ = now;  // fell behind: no sprint to catch up
        pacedUntil_ += dt_;
        if (pacedUntil_ > now) p.SleepSeconds(pacedUntil_ - now);
    }
    // Nobody reads the log or the sound names here; the shuffle's log line is how a shuffle
    // shows from outside the board.
    for (const auto& line : engine::Log::TakeRecent())
        if (line.text == "shuffle start") ++shuffles_;
    // Taken and thrown away, so the names do not pile up over a long run.
    engine::SoundLog::Take();
}

// The unscaled clock: a person's seconds go on under a pause or the guide, when the game's
// clock stands still.
void GameAdapter::Wait(float seconds) {
    // The tiny allowance absorbs rounding in the summed frame times: a wait of 0.1 s at 0.05 s a
    // frame ends after two frames, not three, if the sum falls a hair short.
    const double until = engine::Time::unscaledTime + double(seconds) - 1e-6;
    // Runs at least one frame, even for a wait of 0, so a caller that polls with short waits still
    // moves the game on. A halt ends the wait early, and callers have to check for it.
    do Step();
    while (engine::Time::unscaledTime < until && !Halted());
}

bool GameAdapter::Halted() const { return frames_.halted ? frames_.halted() : engine_.quitRequested(); }

// ---- what a player sees -----------------------------------------------------------------------

bool GameAdapter::InGame() const {
    // Jokers, words and the guide are not asked for: the methods that use them cope with their
    // absence.
    const Parts& g = Game();
    return g.board && g.word && g.round;
}

bool GameAdapter::StartPanelShown() const {
    engine::Scene* s = Scene();
    // A control's place comes from the last layout, and a run that draws nothing may not have made
    // one, so it is done here before asking.
    if (s) engine::LayoutUi(*s, engine_.platform().ScreenSize());
    return s && engine::ControlCentre(*s, kStartButton).has_value();
}

bool GameAdapter::GuideShown() const { return Game().guide && Game().guide->showing(); }

bool GameAdapter::TakesMoves() const {
    const ::Board* b = Game().board;
    const RoundManager* r = Game().round;
    if (!b || !r) return false;
    // The board's state alone is not enough: it can be ready for a move while the round is already
    // over or the clock is stopped by a pause, and a drag would then be wasted.
    return b->currentState() == BoardState::move && b->object().activeInHierarchy() && !r->isGameOver &&
           !r->isLevelCompleted && engine::Time::timeScale > 0.f;
}

// A copy of the board at this moment; it does not follow later frames, so it has to be taken again
// after a move. Without a board the result is left at its defaults.
SeenBoard GameAdapter::Board() const {
    SeenBoard out;
    const ::Board* b = Game().board;
    if (!b) return out;
    out.width = b->width;
    out.height = b->height;
    out.cells.resize(size_t(b->width * b->height));
    for (int x = 0; x < b->width; ++x) {
        for (int y = 0; y < b->height; ++y) {
            SeenCell& c = out.At(x, y);
            c.hole = b->blankSpaces.Get(x, y);
            c.locked = b->lockTiles.Get(x, y) != nullptr;
            c.breakable = HitsLeft(b->breakableTiles.Get(x, y));
            c.concrete = HitsLeft(b->concreteTiles.Get(x, y));
            // A cell without a gem, such as a hole or one still being refilled, keeps the default
            // piece and kind.
            if (const Gem* g = b->allGems.Get(x, y)) {
                c.piece = PieceOf(g->type);
                // The type as a plain number, so two cells can be compared for a match without
                // knowing the game's enum.
                c.kind = int(g->type);
            }
        }
    }
    return out;
}

SeenWord GameAdapter::Word() const {
    SeenWord out;
    const WordSlot* w = Game().word;
    if (!w) return out;
    // A slot's letter is a child that shows once the letter is open.
    for (const engine::SceneObject* slot : w->slots()) {
        const engine::SceneObject* letter = slot ? slot->FindChild("TextWord") : nullptr;
        const auto* label = letter ? letter->GetComponent<engine::UIText>() : nullptr;
        // A closed or missing letter gives an empty string instead of being skipped, so positions
        // in slots stay those in the word.
        out.slots.push_back(letter && letter->activeSelf() && label ? label->text : std::string());
    }
    return out;
}

const std::vector<std::vector<std::string>>& GameAdapter::Vocabulary() {
    // Read once and kept. The flag is set only when the word list was found, so a call made before
    // the scene is there returns an empty list and a later one tries again.
    if (!vocabularyRead_) {
        if (const Words* w = Game().words) {
            vocabularyRead_ = true;
            for (const std::string& word : w->guessingWords)
                if (IsPlayableWord(word)) vocabulary_.push_back(SplitLetters(word));
        }
    }
    return vocabulary_;
}

// Without a round this is 0, the same as a clock run out, so ask InGame first when the difference
// matters. The other round figures below fall back in the same way.
float GameAdapter::TimeLeft() const {
    const RoundManager* r = Game().round;
    return r ? r->roundTime : 0.f;
}

float GameAdapter::TimeBudget() const {
    const RoundManager* r = Game().round;
    return r ? r->_firsTime : 0.f;
}

// Asks whether the result is shown, not the isLevelCompleted flag that makes TakesMoves refuse
// moves. The two are separate questions to the round.
bool GameAdapter::Won() const {
    const RoundManager* r = Game().round;
    return r && r->resultShown();
}

bool GameAdapter::Lost() const {
    const RoundManager* r = Game().round;
    return r && r->isGameOver;
}

bool GameAdapter::WordAccepted() const {
    const WordSlot* w = Game().word;
    return w && w->wordAccepted();
}

bool GameAdapter::QuitAsked() const { return engine_.quitRequested(); }

int GameAdapter::Stars() const {
    const RoundManager* r = Game().round;
    return r ? r->starsEarned() : 0;
}

float GameAdapter::Score() const {
    const RoundManager* r = Game().round;
    return r ? r->roundScore : 0.f;
}

int GameAdapter::JokersInHand(Joker joker) const {
    const JokerManager* j = Game().jokers;
    return j ? j->OwnedCount(JokerTypeOf(joker)) : 0;
}

bool GameAdapter::JokerPicked() const {
    const JokerManager* j = Game().jokers;
    return j && j->currentJokerType != JokerManager::JokerType::free;
}

int GameAdapter::LevelIndex() const {
    const ::Board* b = Game().board;
    // 0 is also the number of a real level, so the value means something only while there is a
    // board.
    return b ? b->level : 0;
}

// ---- what a player does -----------------------------------------------------------------------

void GameAdapter::Click(const char* control) {
    engine::Scene* s = Scene();
    // Where the control is on the screen now: a run that draws nothing lays nothing out
    // between presses.
    if (s) engine::LayoutUi(*s, engine_.platform().ScreenSize());
    // nullopt means that the control cannot be pressed now, for example because its panel is
    // hidden. The place is worked out once and serves both the press and the release.
    const std::optional<engine::Vec2> at = s ? engine::ControlCentre(*s, control) : std::nullopt;
    if (!at) {
        Step();  // a hidden control: the tap lands on nothing
        return;
    }
    // Press and release fall in separate frames, so the UI sees the button held before it is let
    // go. A click thus costs two frames, and a tap on a hidden control one.
    engine_.Inject({engine::PlatformEvent::Type::PointerDown, *at});
    Step();
    engine_.Inject({engine::PlatformEvent::Type::PointerUp, *at});
    Step();
}

void GameAdapter::PointerAt(bool down, Cell2 cell) {
    const ::Board* b = Game().board;
    const engine::Camera* cam = engine::Camera::main();
    // Still lets a frame pass, so a caller that repeats its move until something changes does not
    // spin with the game standing still.
    if (!b || !cam) {
        Step();
        return;
    }
    // A cell's column and row are its position in the board's own space: cell (2, 3) sits at (2,
    // 3). The board's transform takes it to the world and the camera to the screen, so a moved or
    // scaled board needs no change here.
    const engine::Vec2 world = b->object().TransformPoint({float(cell.x), float(cell.y)});
    const auto type = down ? engine::PlatformEvent::Type::PointerDown : engine::PlatformEvent::Type::PointerUp;
    engine_.Inject({type, cam->WorldToScreen(world)});
    Step();
}

void GameAdapter::PressStart() { Click(kStartButton); }

void GameAdapter::PressGuideNext() { Click(kGuideNextButton); }

// Two frames with no movement event between them: the game has to read the direction from where
// the pointer went down and came up. Tap is the same with one cell for both.
void GameAdapter::Drag(Cell2 from, Cell2 to) {
    PointerAt(true, from);
    PointerAt(false, to);
}

void GameAdapter::Tap(Cell2 at) {
    PointerAt(true, at);
    PointerAt(false, at);
}

void GameAdapter::PressJoker(Joker joker) { Click(JokerButton(joker)); }

void GameAdapter::PressShuffle() { Click(kShuffleButton); }

// Has to come before TypeLetter, whose text event names no control and so depends on which field
// has the focus.
void GameAdapter::FocusAnswer() { Click(kAnswerField); }

// One letter per frame. It is a string because a letter can take several bytes, and the entries of
// Vocabulary are split in the same way.
void GameAdapter::TypeLetter(const std::string& letter) {
    engine::PlatformEvent e{engine::PlatformEvent::Type::Text};
    e.text = letter;
    engine_.Inject(e);
    Step();
}

void GameAdapter::PressSubmit() { Click(kAnswerButton); }

}  // namespace selfplay
