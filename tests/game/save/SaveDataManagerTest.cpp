/*
 * Checks which defaults a SaveDataManager puts into the preference store, what it reports through
 * the consent callback, how the sound switch flips, and which manager the static instance points
 * to. Adding the component to a scene object already runs its startup, so a test writes its saved
 * values before that and reads the results straight after. The store, the instance pointer, the
 * callback and the counter are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/save/SaveDataManager.h"

namespace {

class SaveDataManagerTest : public ::testing::Test {
protected:
    // The counter goes back to zero here, so tests can expect an absolute count of 1.
    void SetUp() override {
        engine::Prefs::Use(engine::CreateMemoryStore());
        SaveDataManager::instance = nullptr;
        SaveDataManager::consentDefaultsSent = 0;
        SaveDataManager::onConsentDefault = [this](bool consent) { consents.push_back(consent); };
    }
    // The callback captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override {
        SaveDataManager::onConsentDefault = nullptr;
        SaveDataManager::instance = nullptr;
        engine::Prefs::Use(nullptr);
    }

    static SaveDataManager* Add(engine::Scene& s) { return s.Create("SaveData")->AddComponent<SaveDataManager>(); }

    std::vector<bool> consents;
};

using Saved = std::vector<std::pair<std::string, engine::KeyValueStore::Value>>;

// clang-format off
const Saved kFirstRun = {
    {"Bomb", 2},
    {"Diamond", 0},
    {"Firework", 2},
    {"Hint", 2},
    {"Language", std::string("En")},
    {"Lollipop", 2},
    {"Sound", 1},
    {"interstitialCount", 0},
    {"npa", std::string("0")},
};
// clang-format on

TEST_F(SaveDataManagerTest, AFirstRunWritesEveryDefaultAndTellsTheAdsThePlayerConsents) {
    engine::Scene scene("Main");
    SaveDataManager* m = Add(scene);
    // Compares the whole store, so an extra key, a wrong type or another order fails too:
    // uppercase names sort before "interstitialCount" and "npa".
    EXPECT_EQ(engine::Prefs::Store().All(), kFirstRun);
    EXPECT_EQ(m->theSound, 1);
    EXPECT_EQ(consents, std::vector<bool>{true});
    EXPECT_EQ(SaveDataManager::consentDefaultsSent, 1);
}

TEST_F(SaveDataManagerTest, RunningAgainWithEveryKeyPresentChangesNothingAndSendsNoConsent) {
    engine::Scene scene("Main");
    SaveDataManager* m = Add(scene);
    // Drops only the recorded calls of the first run; the static counter keeps its 1 and must
    // still read 1 at the end.
    consents.clear();
    m->PrefsControl();
    engine::Scene later("Game");
    Add(later);
    EXPECT_EQ(engine::Prefs::Store().All(), kFirstRun);
    EXPECT_TRUE(consents.empty());
    EXPECT_EQ(SaveDataManager::consentDefaultsSent, 1);
}

TEST_F(SaveDataManagerTest, ExistingValuesAreNeverOverwritten) {
    engine::Prefs::SetInt("Sound", 0);
    engine::Prefs::SetInt("Bomb", 7);
    engine::Prefs::SetInt("Diamond", 150);
    engine::Prefs::SetString("Language", "Tr");
    engine::Prefs::SetString("npa", "1");
    engine::Scene scene("Main");
    SaveDataManager* m = Add(scene);
    // The field takes the saved 0, not the default 1.
    EXPECT_EQ(m->theSound, 0);
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 7);
    EXPECT_EQ(engine::Prefs::GetInt("Lollipop"), 2) << "only the missing ones get their default";
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 150);
    EXPECT_EQ(engine::Prefs::GetString("Language"), "Tr");
    EXPECT_EQ(engine::Prefs::GetString("npa"), "1");
    EXPECT_TRUE(consents.empty()) << "a recorded answer is the consent dialog's, not a default";
}

// The counter moves even when no callback is set.
TEST_F(SaveDataManagerTest, ConsentWithoutTheAdLayerIsStillCounted) {
    SaveDataManager::onConsentDefault = nullptr;
    engine::Scene scene("Main");
    Add(scene);
    EXPECT_EQ(SaveDataManager::consentDefaultsSent, 1);
}

TEST_F(SaveDataManagerTest, ChangeSoundTurnsOneOffAndAnythingElseOn) {
    struct Case {
        int before, saved;
    };
    // Only 1 leads to 0; a stray 2 or -1 becomes 1. The field is set after startup, so what the
    // previous case saved has no influence.
    for (Case c : {Case{1, 0}, Case{0, 1}, Case{2, 1}, Case{-1, 1}}) {
        engine::Scene scene("Game");
        SaveDataManager* m = Add(scene);
        m->theSound = c.before;
        m->ChangeSound();
        EXPECT_EQ(engine::Prefs::GetInt("Sound"), c.saved) << "from " << c.before;
        EXPECT_EQ(m->theSound, c.saved) << "from " << c.before;
    }
}

TEST_F(SaveDataManagerTest, TheSwitchStaysReadableAfterItsSceneEndsUntilTheNextManagerTakesOver) {
    auto main = std::make_unique<engine::Scene>("Main");
    SaveDataManager* first = Add(*main);
    ASSERT_EQ(SaveDataManager::instance, first);
    first->ChangeSound();  // off

    auto second = Add(*main);
    EXPECT_EQ(SaveDataManager::instance, first) << "a live registration is kept";
    (void)second;

    // Ending the scene leaves the pointer set but no longer live, which is why HasLiveInstance is
    // false while theSound still reads 0.
    main.reset();
    ASSERT_NE(SaveDataManager::instance, nullptr);
    EXPECT_EQ(SaveDataManager::instance->theSound, 0);
    EXPECT_FALSE(SaveDataManager::HasLiveInstance());
    SaveDataManager::instance->ChangeSound();  // the pause panel may still toggle it
    EXPECT_EQ(SaveDataManager::instance->theSound, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);

    // With no live registration left, the new manager takes the pointer and loads the 1 saved by
    // the toggle above.
    engine::Scene game("Game");
    SaveDataManager* next = Add(game);
    EXPECT_EQ(SaveDataManager::instance, next);
    EXPECT_EQ(next->theSound, 1);
}

}  // namespace
