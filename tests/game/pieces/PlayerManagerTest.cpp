/*
 * Checks that PlayerManager keeps its own copies of the saved joker counts. They are read from the
 * preference store when the component is added and again on JokerCounts, and changing a copy
 * leaves the store as it was. Each test starts on a new in-memory store, so the keys have to be
 * set, or SaveDataManager added, before PlayerManager is created.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/pieces/PlayerManager.h"
#include "game/save/SaveDataManager.h"

namespace {

class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Use(engine::CreateMemoryStore()); }
    void TearDown() override {
        // The pointer is static and would outlast the scene, leaving the next test with an
        // instance that no longer exists.
        SaveDataManager::instance = nullptr;
        engine::Prefs::Use(nullptr);
    }
    engine::Scene scene{"Game"};
};

TEST_F(PlayerManagerTest, EachCountIsACopyOfItsOwnSavedKey) {
    // Distinct values, so a crossed key shows.
    engine::Prefs::SetInt("Bomb", 5);
    engine::Prefs::SetInt("Lollipop", 3);
    engine::Prefs::SetInt("Hint", 1);
    engine::Prefs::SetInt("Firework", 8);
    auto* p = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    EXPECT_EQ(p->bombCount, 5);
    EXPECT_EQ(p->bombLollipopCount, 3);
    EXPECT_EQ(p->hintCount, 1);
    EXPECT_EQ(p->fireworkCount, 8);
    EXPECT_EQ(p->firstDiamond, 0);
}

TEST_F(PlayerManagerTest, AFreshInstallationHoldsTwoOfEachJoker) {
    // Has to come first: the twos are there only once SaveDataManager has run, and without it the
    // missing keys would read as 0.
    scene.Create("SaveData")->AddComponent<SaveDataManager>();
    auto* p = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    nlohmann::json dump;
    p->DumpState(dump);
    EXPECT_EQ(
        dump["player"],
        (nlohmann::json{
            {"bombCount", 2}, {"bombLollipopCount", 2}, {"hintCount", 2}, {"fireworkCount", 2}, {"firstDiamond", 0}}));
}

TEST_F(PlayerManagerTest, CountsFollowTheSavedDataOnlyWhenReloaded) {
    engine::Prefs::SetInt("Bomb", 2);
    auto* p = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    p->firstDiamond = 12;
    // The copy still says 2 after this, until JokerCounts reads the store again.
    engine::Prefs::SetInt("Bomb", 1);  // a dynamite placed: the HUD lowers the saved count
    EXPECT_EQ(p->bombCount, 2);
    p->JokerCounts();
    EXPECT_EQ(p->bombCount, 1);
    EXPECT_EQ(p->firstDiamond, 12) << "reloading the jokers leaves the round's diamonds alone";

    p->bombCount = 0;  // nothing here writes back
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 1);
}

TEST_F(PlayerManagerTest, MissingKeysReadAsNone) {
    auto* p = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    EXPECT_EQ(p->bombCount + p->bombLollipopCount + p->hintCount + p->fireworkCount, 0);
}

}  // namespace
