/*
 * Calls the sound manager's play operations on a headless platform and checks which clip sounded,
 * at what pitch, and what was logged. One table lists each operation with its source and pitch
 * range, and several tests walk it. The fixture gives each test a fresh clock, store, random seed
 * and scene, and clips named after their sources, so the platform's list of played clips tells
 * which source was used. Both that list and the sound log are emptied when taken, so a check sees
 * what happened since the last take.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/SoundLog.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/KeyValueStore.h"
#include "game/save/SaveDataManager.h"
#include "game/sound/SfxManager.h"
#include "tests/support/SceneDriver.h"

namespace {

using Source = engine::SoundSource* SfxManager::*;

struct Effect {
    const char* operation;
    // A plain function pointer: a lambda converts to it as long as it captures nothing, which is
    // why the manager comes in as an argument.
    void (*play)(SfxManager&);
    Source source;
    const char* sourceName;
    float minPitch, maxPitch;  // both 0: a plain effect, played at the scene's pitch
};

// The operation's and the source's names are spelled once, so the table cannot disagree
// with itself.
#define EFFECT(operation, source, lo, hi)                                                       \
    Effect {                                                                                    \
#operation, [](SfxManager & m) { m.operation(); }, &SfxManager::source, #source, lo, hi \
    }

// The first row expands to the name "PlayGemBreak", a lambda calling m.PlayGemBreak(), the member
// &SfxManager::gemSound, the name "gemSound" and the range 0.7 to 0.9. The operation's name must
// also be the text the manager writes to the sound log.
const Effect kEffects[] = {
    EFFECT(PlayGemBreak, gemSound, 0.7f, 0.9f),
    EFFECT(PlayGemBreakTwo, gemSound2, 0.7f, 0.9f),
    EFFECT(PlayGemBreakThree, gemSound3, 0.7f, 0.9f),
    EFFECT(PlayGemBreakFour, gemSound4, 0.7f, 0.9f),
    EFFECT(PlayExplode, explodeSound, 0.7f, 0.9f),
    EFFECT(PlayStoneBreak, stoneSound, 0.7f, 0.9f),
    EFFECT(PlayWordBreak, wordSound, 0.7f, 0.9f),
    EFFECT(PlayLollipopBreak, lollipopSound, 0.7f, 0.9f),
    EFFECT(PlayRoundOver, roundOverSound, 0.f, 0.f),
    EFFECT(PlayGameover, gameOverSound, 0.f, 0.f),
    EFFECT(PlayGameStart, startButtonSound, 0.f, 0.f),
    EFFECT(PlayLevelMain, gameStartSound, 0.f, 0.f),
    EFFECT(PlayButtonClicked, buttonClickSound, 0.5f, 0.8f),
    EFFECT(PlayWrongAnswer, wrongAnswerSound, 0.5f, 0.75f),
    EFFECT(PlayButtonBackClicked, buttonBackClickSound, 0.5f, 0.8f),
};
#undef EFFECT

constexpr float kClipSeconds = 0.5f;

// Half-second clips named after their sources: quick to make, and the name tells which
// source sounded.
SfxClips TestClips() {
    SfxClips c;
    auto clip = [](const char* name) {
        auto a = std::make_shared<engine::AudioClip>();
        a->name = name;
        // Silence will do, since these tests look at a clip's name and length and not at its
        // content.
        a->samples.assign(size_t(kClipSeconds * float(a->sampleRate)), 0.f);
        return engine::AudioClipPtr(a);
    };
    c.gemSound = clip("gemSound");
    c.gemSound2 = clip("gemSound2");
    c.gemSound3 = clip("gemSound3");
    c.gemSound4 = clip("gemSound4");
    c.explodeSound = clip("explodeSound");
    c.stoneSound = clip("stoneSound");
    c.roundOverSound = clip("roundOverSound");
    c.gameOverSound = clip("gameOverSound");
    c.wordSound = clip("wordSound");
    c.lollipopSound = clip("lollipopSound");
    c.startButtonSound = clip("startButtonSound");
    c.gameStartSound = clip("gameStartSound");
    c.buttonClickSound = clip("buttonClickSound");
    c.wrongAnswerSound = clip("wrongAnswerSound");
    c.buttonBackClickSound = clip("buttonBackClickSound");
    return c;
}

// Puts private versions of the engine's global platform, store and singletons in place for each
// test, so that one test's sounds or settings do not reach the next.
class SfxManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClock();
        // The global pointer refers to a member of this fixture, so TearDown has to clear it
        // before the fixture goes away.
        engine::Services::platform = &platform;
        // An empty store in memory, so no sound switch saved elsewhere decides whether the effects
        // play.
        engine::Prefs::Use(engine::CreateMemoryStore());
        // With a fixed seed the drawn pitches repeat from run to run, and so do the checks on
        // their spread and on two of them differing.
        engine::Random::Seed(7);
        engine::SoundLog::Take();
        SaveDataManager::instance = nullptr;
        // Cleared before building, because a manager does not take over while another one is still
        // set as the instance.
        SfxManager::instance = nullptr;
        scene = std::make_unique<engine::Scene>("Game");
        saveData = scene->Create("SaveData")->AddComponent<SaveDataManager>();
        sfx = BuildSfxManager(*scene->Create("Sfx"), clips);
    }
    void TearDown() override {
        // The scene goes first, so its components are destroyed while the platform and the store
        // are still in place.
        scene.reset();
        engine::Services::platform = nullptr;
        engine::Prefs::Use(nullptr);
        SaveDataManager::instance = nullptr;
    }

    // Resolves the row's member pointer against this test's manager. The source must exist, as it
    // is dereferenced at once.
    engine::SoundSource& SourceOf(const Effect& e) { return *(sfx->*e.source); }

    engine::HeadlessPlatform platform;
    SfxClips clips = TestClips();
    std::unique_ptr<engine::Scene> scene;
    // Both this and the manager below belong to the scene and dangle once it is reset.
    SaveDataManager* saveData = nullptr;
    SfxManager* sfx = nullptr;
};

TEST_F(SfxManagerTest, EveryEffectSoundsItsOwnSourceAtThePitchItIsMeantFor) {
    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.operation);
        engine::SoundSource& source = SourceOf(e);
        ASSERT_NE(source.clip, nullptr);
        source.pitch = 1.1f;  // a plain effect must keep whatever the scene set
        // Both start outside any pitch in the table, so the first play sets them.
        float lowest = 10.f, highest = 0.f;
        for (int i = 0; i < 40; ++i) {
            e.play(*sfx);
            lowest = std::min(lowest, source.pitch);
            highest = std::max(highest, source.pitch);
        }
        // Forty plays must give forty entries of this one name: a missed play, a doubled one or
        // another source would change the list.
        const auto played = platform.TakePlayedClips();
        EXPECT_EQ(played, std::vector<std::string>(40, e.sourceName));
        EXPECT_EQ(engine::SoundLog::Take(), std::vector<std::string>(40, e.operation));
        if (e.maxPitch == 0.f) {
            EXPECT_FLOAT_EQ(lowest, 1.1f);
            EXPECT_FLOAT_EQ(highest, 1.1f);
        } else {
            // For the range 0.7 to 0.9, the spread asked for below is more than 0.12.
            EXPECT_GE(lowest, e.minPitch);
            EXPECT_LE(highest, e.maxPitch);
            // Spread over most of the range, not stuck at one value.
            EXPECT_GT(highest - lowest, 0.6f * (e.maxPitch - e.minPitch));
        }
    }
}

TEST_F(SfxManagerTest, WithSoundOffNothingIsStoppedRepitchedPlayedOrRecorded) {
    // Starts all the effects while sound is still on, so there is something that a later call
    // could wrongly cut.
    for (const Effect& e : kEffects) e.play(*sfx);
    // Higher than any range in the table, so a pitch drawn while sound is off would show.
    for (const Effect& e : kEffects) SourceOf(e).pitch = 1.23f;
    // Clears the plays made with sound on; what is found below must come from the silent ones.
    platform.TakePlayedClips();
    engine::SoundLog::Take();

    // Toggles the switch from on to off, which the next check confirms before the test relies on
    // it.
    saveData->ChangeSound();
    ASSERT_EQ(SaveDataManager::instance->theSound, 0);
    for (const Effect& e : kEffects) e.play(*sfx);

    EXPECT_TRUE(platform.PlayedClips().empty());
    EXPECT_TRUE(engine::SoundLog::Take().empty());
    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.operation);
        EXPECT_FLOAT_EQ(SourceOf(e).pitch, 1.23f);
        EXPECT_TRUE(SourceOf(e).isPlaying()) << "the sound that was already going is cut";
    }
    // One voice for each effect. No time has been run since they started, so none could have ended
    // by itself.
    EXPECT_EQ(platform.ActiveVoiceCount(), int(std::size(kEffects)));
}

TEST_F(SfxManagerTest, AnySoundValueButZeroCountsAsOn) {
    // Written straight to the field, past the toggle, to show that the test is against 0 and not
    // for 1.
    saveData->theSound = 5;
    sfx->PlayExplode();
    EXPECT_EQ(engine::SoundLog::Take(), std::vector<std::string>{"PlayExplode"});
}

TEST_F(SfxManagerTest, AVariedEffectPlayedAgainCutsItselfAndRestartsAtANewPitch) {
    // Trace: the first sound lasts 0.56 to 0.71 s and is cut at 0.4 s. At 0.8 s it would have been
    // over, so what still plays is the second, which ends between 0.96 and 1.11 s. At 1.2 s
    // nothing is left.
    engine::SoundSource& gem = *sfx->gemSound;
    sfx->PlayGemBreak();
    const float firstPitch = gem.pitch;
    // At most 0.5 / 0.7 s long: halfway through, play it again.
    testsupport::RunFor(*scene, 0.4f);
    ASSERT_TRUE(gem.isPlaying());
    sfx->PlayGemBreak();
    EXPECT_EQ(platform.ActiveVoiceCount(), 1) << "one effect never overlaps itself";
    EXPECT_NE(gem.pitch, firstPitch);
    EXPECT_GE(gem.pitch, 0.7f);
    EXPECT_LE(gem.pitch, 0.9f);

    // Past the end of the first sound, the restarted one is still going...
    testsupport::RunFor(*scene, 0.4f);
    EXPECT_TRUE(gem.isPlaying());
    // ...and it ends a full clip after its own start.
    testsupport::RunFor(*scene, 0.4f);
    EXPECT_FALSE(gem.isPlaying());
    // The cut sound still counts as played, so the name is there twice.
    EXPECT_EQ(platform.TakePlayedClips(), (std::vector<std::string>{"gemSound", "gemSound"}));
}

TEST_F(SfxManagerTest, DifferentEffectsSoundTogether) {
    sfx->PlayGemBreak();
    sfx->PlayExplode();
    sfx->PlayGameStart();
    testsupport::RunFor(*scene, 0.1f);
    EXPECT_TRUE(sfx->gemSound->isPlaying());
    EXPECT_TRUE(sfx->explodeSound->isPlaying());
    // PlayGameStart sounds startButtonSound; gameStartSound belongs to PlayLevelMain.
    EXPECT_TRUE(sfx->startButtonSound->isPlaying());
    EXPECT_EQ(platform.ActiveVoiceCount(), 3);
    EXPECT_EQ(engine::SoundLog::Take(), (std::vector<std::string>{"PlayGemBreak", "PlayExplode", "PlayGameStart"}));
}

TEST_F(SfxManagerTest, TheFirstManagerOfAScenesIsTheInstanceAndTheNextSceneTakesOver) {
    EXPECT_EQ(SfxManager::instance, sfx);
    // Built while the first manager is alive, so the instance must stay where it is.
    SfxManager* second = BuildSfxManager(*scene->Create("Sfx 2"), clips);
    EXPECT_EQ(SfxManager::instance, sfx) << "a second manager in the same scene does not take over";
    (void)second;

    // Destroying the scene has to clear the static pointer too; left set, it would dangle and keep
    // the next scene's manager from taking over.
    scene.reset();
    EXPECT_EQ(SfxManager::instance, nullptr) << "no manager outlives its scene";

    // A local scene, destroyed when the test body ends and so before TearDown takes the platform
    // away.
    engine::Scene next("Main");
    SfxManager* fresh = BuildSfxManager(*next.Create("Sfx"), clips);
    EXPECT_EQ(SfxManager::instance, fresh);
}

TEST_F(SfxManagerTest, WithoutASaveDataManagerTheSavedSwitchDecides) {
    // With no instance to ask, the manager goes by the stored value at each play: a missing
    // "Sound" counts as on, and the 0 written below silences the very next call on the same
    // manager.
    SaveDataManager::instance = nullptr;
    engine::Prefs::Use(engine::CreateMemoryStore());
    sfx->PlayWordBreak();
    EXPECT_EQ(engine::SoundLog::Take(), std::vector<std::string>{"PlayWordBreak"}) << "a first run has sound on";

    engine::Prefs::SetInt("Sound", 0);
    sfx->PlayWordBreak();
    EXPECT_TRUE(engine::SoundLog::Take().empty());
}

TEST(SharedSfxClipsTest, TheBuiltManagerHoldsTheGamesClipsEachOnItsNamesakeSource) {
    // There is no fixture here to reset the static pointer, so the test does it before building.
    SfxManager::instance = nullptr;
    engine::Scene scene("Game");
    // Called without clips, the builder falls back on the game's own set instead of the silent
    // test clips.
    SfxManager* sfx = BuildSfxManager(*scene.Create("Sfx"));
    SfxManager* again = BuildSfxManager(*scene.Create("Sfx 2"));
    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.operation);
        ASSERT_NE(sfx->*e.source, nullptr);
        ASSERT_NE((sfx->*e.source)->clip, nullptr);
        EXPECT_EQ((sfx->*e.source)->clip->name, e.sourceName);
        // Compares pointers: both managers must hold the same clip object, not two equal
        // renderings.
        EXPECT_EQ((sfx->*e.source)->clip, (again->*e.source)->clip) << "rendered once, shared";
    }
}

}  // namespace
