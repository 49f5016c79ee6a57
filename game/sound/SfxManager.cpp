/*
 * Plays the game's short effects through sound sources held by a scene component. Each public play
 * method only picks a source, a pitch range and a label, then goes through one of two paths:
 * varied, which restarts the source at a random pitch, or plain, which plays it as it stands. Both
 * check the player's sound switch first, so a muted game does nothing at all. The builder at the
 * end makes the sources on a scene object and wires them to the component, taking by default clips
 * that are rendered once and shared.
 */
#include "game/sound/SfxManager.h"

#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SoundLog.h"
#include "engine/store/KeyValueStore.h"
#include "game/save/SaveDataManager.h"

namespace {
// Pops, booms and word sounds drop a little below their rendered pitch; clicks and the wrong
// answer lower still, which is why the clips are voiced high.
constexpr float kEffectLow = 0.7f, kEffectHigh = 0.9f;
constexpr float kClickLow = 0.5f, kClickHigh = 0.8f;
// Random pitches are drawn between these two bounds on every play, so the low one must stay the
// smaller.
constexpr float kWrongLow = 0.5f, kWrongHigh = 0.75f;
}  // namespace

// The first manager to wake keeps the slot; a second one alive at the same time does not replace
// it, and nothing here promotes it later.
void SfxManager::Awake() {
    if (!instance) instance = this;
}

// Clears the slot only if it is this manager's own, so a surplus manager that goes away leaves the
// active one reachable.
void SfxManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool SfxManager::SoundOn() {
    // The live save data wins over the stored preference, so a change made there counts from the
    // next play on.
    if (SaveDataManager::instance) return SaveDataManager::instance->theSound != 0;
    // The first scene is meant to hold a SaveDataManager; without one, behave like a first run.
    static bool warned = false;
    // The flag is static, so the warning appears once per run, although this is called for every
    // effect.
    if (!warned) {
        warned = true;
        engine::Log::Warning("SfxManager: no SaveDataManager yet; reading the saved \"Sound\" (on when missing)");
    }
    return engine::Prefs::GetInt("Sound", 1) != 0;
}

void SfxManager::PlayVaried(engine::SoundSource* source, float minPitch, float maxPitch, const char* operation) {
    // The switch is tested before the source, so a missing source is reported only while sound is
    // on.
    if (!SoundOn()) return;
    if (!source) {
        engine::Log::Warning(std::string("SfxManager: ") + operation + " has no sound source wired");
        return;
    }
    // Stopping first makes a quick repeat start over from the beginning, and the new pitch is set
    // before the play it is meant for.
    source->Stop();
    source->pitch = engine::Random::Range(minPitch, maxPitch);
    source->Play();
    // Reached only after a play was requested: muted or unwired effects leave no entry in the
    // sound log.
    engine::SoundLog::Record(operation);
}

// Leaves pitch alone and does not stop the source itself, unlike the varied path.
void SfxManager::PlayPlain(engine::SoundSource* source, const char* operation) {
    if (!SoundOn()) return;
    if (!source) {
        engine::Log::Warning(std::string("SfxManager: ") + operation + " has no sound source wired");
        return;
    }
    source->Play();
    engine::SoundLog::Record(operation);
}

void SfxManager::PlayGemBreak() { PlayVaried(gemSound, kEffectLow, kEffectHigh, "PlayGemBreak"); }
void SfxManager::PlayGemBreakTwo() { PlayVaried(gemSound2, kEffectLow, kEffectHigh, "PlayGemBreakTwo"); }
void SfxManager::PlayGemBreakThree() { PlayVaried(gemSound3, kEffectLow, kEffectHigh, "PlayGemBreakThree"); }
void SfxManager::PlayGemBreakFour() { PlayVaried(gemSound4, kEffectLow, kEffectHigh, "PlayGemBreakFour"); }
void SfxManager::PlayExplode() { PlayVaried(explodeSound, kEffectLow, kEffectHigh, "PlayExplode"); }
void SfxManager::PlayStoneBreak() { PlayVaried(stoneSound, kEffectLow, kEffectHigh, "PlayStoneBreak"); }
void SfxManager::PlayWordBreak() { PlayVaried(wordSound, kEffectLow, kEffectHigh, "PlayWordBreak"); }
void SfxManager::PlayLollipopBreak() { PlayVaried(lollipopSound, kEffectLow, kEffectHigh, "PlayLollipopBreak"); }
void SfxManager::PlayRoundOver() { PlayPlain(roundOverSound, "PlayRoundOver"); }
void SfxManager::PlayGameover() { PlayPlain(gameOverSound, "PlayGameover"); }
// The names cross here: the game start plays the start button's source, while `gameStartSound`
// belongs to PlayLevelMain below.
void SfxManager::PlayGameStart() { PlayPlain(startButtonSound, "PlayGameStart"); }
void SfxManager::PlayLevelMain() { PlayPlain(gameStartSound, "PlayLevelMain"); }
void SfxManager::PlayButtonClicked() { PlayVaried(buttonClickSound, kClickLow, kClickHigh, "PlayButtonClicked"); }
void SfxManager::PlayWrongAnswer() { PlayVaried(wrongAnswerSound, kWrongLow, kWrongHigh, "PlayWrongAnswer"); }
void SfxManager::PlayButtonBackClicked() {
    PlayVaried(buttonBackClickSound, kClickLow, kClickHigh, "PlayButtonBackClicked");
}

const SfxClips& SharedSfxClips() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays good across scenes.
    static const SfxClips clips = BuildSfxClips();
    return clips;
}

SfxManager* BuildSfxManager(engine::SceneObject& holder, const SfxClips& clips) {
    // Pops come in bursts during a cascade, so they sit a little under the one-off sounds.
    auto add = [&](const engine::AudioClipPtr& clip, float volume) {
        return holder.AddComponent<engine::SoundSource>(clip, volume);
    };
    engine::SoundSource* gem = add(clips.gemSound, 0.8f);
    engine::SoundSource* gem2 = add(clips.gemSound2, 0.8f);
    engine::SoundSource* gem3 = add(clips.gemSound3, 0.8f);
    engine::SoundSource* gem4 = add(clips.gemSound4, 0.8f);
    engine::SoundSource* explode = add(clips.explodeSound, 1.f);
    engine::SoundSource* stone = add(clips.stoneSound, 0.9f);
    engine::SoundSource* roundOver = add(clips.roundOverSound, 1.f);
    engine::SoundSource* gameOver = add(clips.gameOverSound, 1.f);
    engine::SoundSource* word = add(clips.wordSound, 0.9f);
    engine::SoundSource* lollipop = add(clips.lollipopSound, 0.9f);
    engine::SoundSource* startButton = add(clips.startButtonSound, 1.f);
    engine::SoundSource* gameStart = add(clips.gameStartSound, 1.f);
    engine::SoundSource* click = add(clips.buttonClickSound, 0.7f);
    engine::SoundSource* wrong = add(clips.wrongAnswerSound, 0.9f);
    engine::SoundSource* back = add(clips.buttonBackClickSound, 0.7f);

    // The fields are still null when the component is added and are filled just below, so Awake
    // must not rely on them.
    auto* sfx = holder.AddComponent<SfxManager>();
    sfx->gemSound = gem;
    sfx->gemSound2 = gem2;
    sfx->gemSound3 = gem3;
    sfx->gemSound4 = gem4;
    sfx->explodeSound = explode;
    sfx->stoneSound = stone;
    sfx->roundOverSound = roundOver;
    sfx->gameOverSound = gameOver;
    sfx->wordSound = word;
    sfx->lollipopSound = lollipop;
    sfx->startButtonSound = startButton;
    sfx->gameStartSound = gameStart;
    sfx->buttonClickSound = click;
    sfx->wrongAnswerSound = wrong;
    sfx->buttonBackClickSound = back;
    return sfx;
}
