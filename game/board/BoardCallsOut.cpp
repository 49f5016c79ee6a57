// The board's calls to the other scene controllers: the hidden word, the round inventory,
// the jokers, the round, the sounds and the background fit. Each one lives here once. A controller whose code is
// not part of the build (game/board/CMakeLists.txt decides) leaves its calls as quiet
// fallbacks, so the board plays on without it.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SoundLog.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"
#include "game/pieces/MatchFinder.h"

#if defined(LEXIDROP_BOARD_CALLS_WORD_SLOT) && __has_include("game/words/WordSlot.h")
#include "game/words/WordSlot.h"
#define LEXIDROP_HAS_WORD_SLOT 1
#endif
#if defined(LEXIDROP_BOARD_CALLS_WORD_MOVE) && __has_include("game/words/WordMove.h")
#include "game/words/WordMove.h"
#define LEXIDROP_HAS_WORD_MOVE 1
#endif
#if defined(LEXIDROP_BOARD_CALLS_PLAYER_MANAGER) && __has_include("game/pieces/PlayerManager.h")
#include "game/pieces/PlayerManager.h"
#define LEXIDROP_HAS_PLAYER_MANAGER 1
#endif
#if defined(LEXIDROP_BOARD_CALLS_BACKGROUND_FIT) && __has_include("game/board/BackgroundFit.h")
#include "game/board/BackgroundFit.h"
#define LEXIDROP_HAS_BACKGROUND_FIT 1
#endif
#if defined(LEXIDROP_BOARD_CALLS_JOKER_MANAGER) && __has_include("game/pieces/JokerManager.h")
#include "game/pieces/JokerManager.h"
#define LEXIDROP_HAS_JOKER_MANAGER 1
#endif
#if defined(LEXIDROP_BOARD_CALLS_ROUND_MANAGER) && __has_include("game/round/RoundManager.h")
#include "game/round/RoundManager.h"
#define LEXIDROP_HAS_ROUND_MANAGER 1
#endif
#if defined(LEXIDROP_BOARD_CALLS_SFX_MANAGER) && __has_include("game/round/SfxManager.h")
#include "game/round/SfxManager.h"
#define LEXIDROP_HAS_SFX_MANAGER 1
#endif

void Board::FindControllers() {
    const engine::Scene& s = scene();
    matchFind = s.FindObjectOfType<MatchFinder>(true);
#ifdef LEXIDROP_HAS_JOKER_MANAGER
    jokerManager = s.FindObjectOfType<JokerManager>(true);
#endif
#ifdef LEXIDROP_HAS_ROUND_MANAGER
    roundManager = s.FindObjectOfType<RoundManager>(true);
#endif
#ifdef LEXIDROP_HAS_PLAYER_MANAGER
    playerManager = s.FindObjectOfType<PlayerManager>(true);
#endif
#ifdef LEXIDROP_HAS_WORD_SLOT
    if (!wordSlot) wordSlot = s.FindObjectOfType<WordSlot>(true);
#endif
}

void Board::FitBackground() {
#ifdef LEXIDROP_HAS_BACKGROUND_FIT
    SetupBg(*this);
#endif
}

// Without a sound player in the scene the name still goes to the sound log, so a headless
// run hears what the board asked for.
void Board::PlaySfx(Sfx sound) {
    static constexpr const char* kNames[] = {"PlayGemBreak", "PlayGemBreakTwo", "PlayGemBreakThree", "PlayGemBreakFour",
                                             "PlayExplode",  "PlayWordBreak",   "PlayLollipopBreak"};
#ifdef LEXIDROP_HAS_SFX_MANAGER
    if (SfxManager* sfx = SfxManager::instance) {
        switch (sound) {
            case Sfx::GemBreak: sfx->PlayGemBreak(); break;
            case Sfx::GemBreakTwo: sfx->PlayGemBreakTwo(); break;
            case Sfx::GemBreakThree: sfx->PlayGemBreakThree(); break;
            case Sfx::GemBreakFour: sfx->PlayGemBreakFour(); break;
            case Sfx::Explode: sfx->PlayExplode(); break;
            case Sfx::WordBreak: sfx->PlayWordBreak(); break;
            case Sfx::LollipopBreak: sfx->PlayLollipopBreak(); break;
        }
        return;
    }
#endif
    engine::SoundLog::Record(kNames[int(sound)]);
}

bool Board::WordGemAllowed() const {
#ifdef LEXIDROP_HAS_WORD_SLOT
    return wordSlot && wordSlot->activeWordGemsCount < wordSlot->answerLength;
#else
    return false;
#endif
}

void Board::CreditDiamonds(int amount) {
    creditedDiamonds += amount;
#ifdef LEXIDROP_HAS_PLAYER_MANAGER
    if (playerManager) playerManager->firstDiamond += amount;
#endif
}

// Which special gem the picked joker places, with its count spent and its event raised.
int Board::SpendPlacingJoker() {
    int index = jokerIndex;
#ifdef LEXIDROP_HAS_JOKER_MANAGER
    if (jokerManager) {
        using JokerType = decltype(jokerManager->currentJokerType);
        switch (jokerManager->currentJokerType) {
            case JokerType::dinamit: index = 0; break;
            case JokerType::lollipop: index = 1; break;
            case JokerType::firework: index = 2; break;
            default: return -1;
        }
    }
#endif
    switch (index) {
        case 0:
#ifdef LEXIDROP_HAS_PLAYER_MANAGER
            if (playerManager) playerManager->bombCount -= 1;
#endif
            DisBombCount.Raise();
            break;
        case 1:
#ifdef LEXIDROP_HAS_PLAYER_MANAGER
            if (playerManager) playerManager->bombLollipopCount -= 1;
#endif
            DisLolCount.Raise();
            break;
        case 2:
#ifdef LEXIDROP_HAS_PLAYER_MANAGER
            if (playerManager) playerManager->fireworkCount -= 1;
#endif
            DisFireWCount.Raise();
            break;
        default: return -1;
    }
    return index;
}

void Board::CancelJoker() {
#ifdef LEXIDROP_HAS_JOKER_MANAGER
    if (jokerManager) {
        jokerManager->SpawnJokerCancel();
        return;
    }
#endif
    currentJokerState = JokerState::passive;
}

void Board::SpendHint() {
#ifdef LEXIDROP_HAS_PLAYER_MANAGER
    if (playerManager) playerManager->hintCount -= 1;
#endif
    DisHintCount.Raise();
}

// The letter flies from the gem's cell to the slot the hidden word gave it. The slot sits on
// the screen's canvas, so the mover works out where that is in the world.
void Board::SendLetterToSlot(Cell pos, Gem* wordGemToSend) {
    if (!wordGemToSend || !wordGemToSend->openedSlot || !wordMoveObject) return;
#ifdef LEXIDROP_HAS_WORD_MOVE
    engine::SceneObject* letter = scene().Instantiate(wordMoveObject, {float(pos.x), float(pos.y)});
    if (auto* move = letter->GetComponent<WordMove>()) move->FlyTo(wordGemToSend->openedSlot);
#else
    // Without the mover the copy would never end itself; the letter shows in its slot anyway.
    (void)pos;
#endif
}
