// The board's calls to the other scene controllers: the hidden word, the round inventory,
// the jokers, the sounds and the background fit. The round is above the board: it tells the
// board what it needs through the holds. Each one lives here once; a
// controller missing from the scene (a test's small board) leaves its call a quiet no-op.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SoundLog.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"
#include "game/pieces/MatchFinder.h"

#include "game/board/BackgroundFit.h"
#include "game/pieces/JokerManager.h"
#include "game/pieces/PlayerManager.h"
#include "game/save/Wallet.h"
#include "game/sound/SfxManager.h"
#include "game/words/WordMove.h"
#include "game/words/WordSlot.h"

void Board::FindControllers() {
    const engine::Scene& s = scene();
    matchFind = s.FindObjectOfType<MatchFinder>(true);
    jokerManager = s.FindObjectOfType<JokerManager>(true);
    playerManager = s.FindObjectOfType<PlayerManager>(true);
    if (!wordSlot) wordSlot = s.FindObjectOfType<WordSlot>(true);
}

void Board::FitBackground() { SetupBg(*this); }

// Without a sound player in the scene the name still goes to the sound log, so a headless
// run hears what the board asked for.
void Board::PlaySfx(Sfx sound) {
    static constexpr const char* kNames[] = {"PlayGemBreak", "PlayGemBreakTwo", "PlayGemBreakThree", "PlayGemBreakFour",
                                             "PlayExplode",  "PlayWordBreak",   "PlayLollipopBreak"};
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
    engine::SoundLog::Record(kNames[int(sound)]);
}

bool Board::WordGemAllowed() const { return wordSlot && wordSlot->activeWordGemsCount < wordSlot->answerLength; }

void Board::CreditDiamonds(int amount) {
    creditedDiamonds = Wallet::Added(creditedDiamonds, amount);
    if (playerManager) playerManager->EarnDiamonds(amount);
}

// Which special gem the picked joker places, with its count spent and its event raised.
int Board::SpendPlacingJoker() {
    int index = jokerIndex;
    if (jokerManager) {
        using JokerType = decltype(jokerManager->currentJokerType);
        switch (jokerManager->currentJokerType) {
            case JokerType::dinamit: index = 0; break;
            case JokerType::lollipop: index = 1; break;
            case JokerType::firework: index = 2; break;
            default: return -1;
        }
    }
    switch (index) {
        case 0:
            if (playerManager) playerManager->bombCount -= 1;
            DisBombCount.Raise();
            break;
        case 1:
            if (playerManager) playerManager->bombLollipopCount -= 1;
            DisLolCount.Raise();
            break;
        case 2:
            if (playerManager) playerManager->fireworkCount -= 1;
            DisFireWCount.Raise();
            break;
        default: return -1;
    }
    return index;
}

void Board::CancelJoker() {
    if (jokerManager) {
        jokerManager->SpawnJokerCancel();
        return;
    }
    currentJokerState = JokerState::passive;
}

void Board::SpendHint() {
    if (playerManager) playerManager->hintCount -= 1;
    DisHintCount.Raise();
}

// The letter flies from the gem's cell to the slot the hidden word gave it. The slot sits on
// the screen's canvas, so the mover works out where that is in the world.
void Board::SendLetterToSlot(Cell pos, Gem* wordGemToSend) {
    if (!wordGemToSend || !wordGemToSend->openedSlot || !wordMoveObject) return;
    engine::SceneObject* letter = scene().Instantiate(wordMoveObject, {float(pos.x), float(pos.y)});
    if (auto* move = letter->GetComponent<WordMove>()) move->FlyTo(wordGemToSend->openedSlot);
}
