#pragma once
#include "engine/core/Object.h"
#include "game/sound/SfxClips.h"

namespace engine {
class SoundSource;
}

// The game's short sound effects, one source each: different effects sound together, one
// effect never overlaps itself. Most are re-pitched at random on every play so a cascade of
// the same pop does not sound mechanical. Silent while the player has switched sound off.
class SfxManager : public engine::Component {
public:
    // The scene's manager; null once it has ended with its scene, until the next one exists.
    static inline SfxManager* instance = nullptr;

    engine::SoundSource* gemSound = nullptr;
    engine::SoundSource* gemSound2 = nullptr;
    engine::SoundSource* gemSound3 = nullptr;
    engine::SoundSource* gemSound4 = nullptr;
    engine::SoundSource* explodeSound = nullptr;
    engine::SoundSource* stoneSound = nullptr;
    engine::SoundSource* roundOverSound = nullptr;
    engine::SoundSource* gameOverSound = nullptr;
    engine::SoundSource* wordSound = nullptr;
    engine::SoundSource* lollipopSound = nullptr;
    engine::SoundSource* startButtonSound = nullptr;
    engine::SoundSource* gameStartSound = nullptr;
    engine::SoundSource* buttonClickSound = nullptr;
    engine::SoundSource* wrongAnswerSound = nullptr;
    engine::SoundSource* buttonBackClickSound = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void PlayGemBreak();
    void PlayGemBreakTwo();
    void PlayGemBreakThree();
    void PlayGemBreakFour();
    void PlayExplode();
    void PlayStoneBreak();
    void PlayWordBreak();
    void PlayLollipopBreak();
    void PlayRoundOver();
    void PlayGameover();
    void PlayGameStart();
    void PlayLevelMain();
    void PlayButtonClicked();
    void PlayWrongAnswer();
    void PlayButtonBackClicked();

    // The player's sound switch as the effects see it.
    static bool SoundOn();

private:
    void PlayVaried(engine::SoundSource* source, float minPitch, float maxPitch, const char* operation);
    void PlayPlain(engine::SoundSource* source, const char* operation);
};

// The game's clips, rendered on first use and shared by every scene after (rendering takes a
// noticeable moment, so no scene pays it twice).
const SfxClips& SharedSfxClips();

// Fills `holder` with one sound source per effect, each holding its clip, and an SfxManager
// wired to them. The scene builders call this; tests pass their own clips.
SfxManager* BuildSfxManager(engine::SceneObject& holder, const SfxClips& clips = SharedSfxClips());
