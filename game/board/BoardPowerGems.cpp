#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/Board.h"
#include "game/pieces/Effects.h"
#include "game/pieces/Gem.h"

// ---- jokers that place a special gem ------------------------------------------------------

void Board::DestroyAndPutBomb(Cell pos) {
    const int index = SpendPlacingJoker();
    if (index < 0 || index > 2) {
        engine::Log::Warning("Board: no dynamite, lollipop or firework joker is picked; nothing is placed");
        return;
    }
    jokerIndex = index;
    if (Gem* g = allGems.Get(pos)) {
        PlaceEffect(g->destroyEffect, pos);
        TakeOff(pos);
        NewBomb(pos, bomb[jokerIndex]);
    }
    CancelJoker();
}

void Board::NewBomb(Cell pos, const GemTemplate* gemToSpawn) {
    if (!gemToSpawn || !allGems.InBounds(pos)) {
        engine::Log::Error("Board: no special gem template to place at " + std::to_string(pos.x) + ", " +
                           std::to_string(pos.y));
        return;
    }
    CreateGem(pos, gemToSpawn, {float(pos.x), float(pos.y + height)});  // one board height up
}

// ---- effects of the special gems ----------------------------------------------------------

void Board::CreateTrailforBomb(Cell pos, Cell targetPos) {
    if (!trailTemplate) return;
    engine::SceneObject* o = scene().Instantiate(trailTemplate, {float(pos.x), float(pos.y)});
    if (auto* trail = o->GetComponent<TrailMove>()) {
        trail->targetPos = targetPos;
        trail->canMove = true;
    }
}

void Board::CreateTrailforLollipop(Cell bombPosition) {
    if (lolSpriteTemplate)
        StartRoutine(DestroyLolSpriteObj(
            scene().Instantiate(lolSpriteTemplate, {float(bombPosition.x), float(bombPosition.y)})));
    PlaySfx(Sfx::GemBreakThree);
}

void Board::FireworkSpriteEffectTime(Cell fireworkPosition) {
    if (!fireworkSpriteTemplate) return;
    StartRoutine(DestroyFireworkSpriteObj(
        scene().Instantiate(fireworkSpriteTemplate, {float(fireworkPosition.x), float(fireworkPosition.y)})));
}

engine::Routine Board::DestroyLolSpriteObj(engine::SceneObject* effect) {
    co_await engine::WaitForSeconds{kLollipopBurstLife};
    if (IsLiveObject(effect)) scene().Destroy(effect);
}

engine::Routine Board::DestroyFireworkSpriteObj(engine::SceneObject* effect) {
    co_await engine::WaitForSeconds{kFireworkBurstLife};
    if (IsLiveObject(effect)) scene().Destroy(effect);
}

// The size of a group is heard, not seen: three, four and five each have their own break,
// and everything else that is more than one gem shares the fourth.
void Board::DestroyTrailBaslat() {
    switch (destroyTrailList.size()) {
        case 0:
        case 1: break;
        case 3: PlaySfx(Sfx::GemBreak); break;
        case 4: PlaySfx(Sfx::GemBreakTwo); break;
        case 5: PlaySfx(Sfx::GemBreakThree); break;
        default: PlaySfx(Sfx::GemBreakFour); break;
    }
    destroyTrailList.clear();
}

// ---- the hint's word gem ------------------------------------------------------------------

void Board::DestroyMatchedGemAtWord(Cell pos) {
    Gem* g = allGems.Get(pos);
    if (g && g->isMatched) {
        SpendHint();
        const auto& looks = g->object().children();
        if (looks.size() > 1) looks[1]->SetActive(false);
        if (looks.size() > 2) looks[2]->SetActive(true);
        PlaceEffect(g->destroyEffect, pos);
        if (g->type == GemType::word) SendLetterToSlot(pos, g);
        TakeOff(pos);
    }
    StartCascade(CascadeFrom::Fall, false);
}
