/*
 * Calls the joker buttons' handlers directly, with no clicks or frames, and checks which joker
 * ends up picked. Press goes to the manager; ExpectPicked then compares the manager's joker type,
 * the board's joker state and the button scales, which have to agree. SetUp saves a count of 2 for
 * each joker before the scene is built, and the tests then lower either the player's round counts
 * or the saved ones to see which a press obeys. The last test has no player manager, so the saved
 * counts decide there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/Board.h"
#include "game/pieces/JokerManager.h"
#include "game/pieces/PlayerManager.h"
#include "tests/support/SceneDriver.h"

namespace {

using JokerType = JokerManager::JokerType;

// The joker manager with its board, the round inventory and four bare button objects.
class JokerSelection : public ::testing::Test {
protected:
    engine::Scene scene{"Game"};
    Board* board = nullptr;
    PlayerManager* player = nullptr;
    JokerManager* jokers = nullptr;
    int hintRaised = 0;

    void SetUp() override {
        testsupport::ResetClock();
        // The preferences are shared by the whole process, so a new memory store keeps counts from
        // an earlier test out. It has to be filled before the player manager is created.
        engine::Prefs::Use(engine::CreateMemoryStore());
        for (const char* key : {"Bomb", "Lollipop", "Hint", "Firework"}) engine::Prefs::SetInt(key, 2);
        engine::Log::SetEcho(false);
        scene.BeginCreationBatch();
        board = scene.Create("Board")->AddComponent<Board>();
        board->SetEnabled(false);  // no level is laid: only the joker state is looked at
        player = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
        jokers = scene.Create("JokerManager")->AddComponent<JokerManager>();
        jokers->objDinamit = scene.Create("objDinamit");
        jokers->objLollipop = scene.Create("objLollipop");
        jokers->objFirework = scene.Create("objFirework");
        jokers->objHand = scene.Create("objHand");
        scene.EndCreationBatch();
        engine::Log::SetEcho(true);
        // The event is static and outlives the fixture, while the lambda captures `this`. TearDown
        // must unsubscribe with the same key, or a later raise would write to a destroyed object.
        JokerManager::OnHintClicked.Subscribe(this, [this] { ++hintRaised; });
    }
    void TearDown() override { JokerManager::OnHintClicked.Unsubscribe(this); }

    // `free` has no button of its own; it goes to the cancel handler, which lets a test drop a
    // pick without toggling a button.
    void Press(JokerType joker) {
        switch (joker) {
            case JokerType::dinamit: jokers->SpawnDinamit(); break;
            case JokerType::firework: jokers->SpawnFirework(); break;
            case JokerType::hint: jokers->SpawnHand(); break;
            case JokerType::lollipop: jokers->SpawnLollipop(); break;
            case JokerType::free: jokers->SpawnJokerCancel(); break;
        }
    }
    // Null for `free`, so callers that dereference the result must stick to the jokers in kJokers.
    engine::SceneObject* Button(JokerType joker) const {
        switch (joker) {
            case JokerType::dinamit: return jokers->objDinamit;
            case JokerType::firework: return jokers->objFirework;
            case JokerType::hint: return jokers->objHand;
            case JokerType::lollipop: return jokers->objLollipop;
            case JokerType::free: break;
        }
        return nullptr;
    }
    // The selection pair and the four buttons' sizes agree with `picked`.
    void ExpectPicked(JokerType picked) const {
        EXPECT_EQ(jokers->currentJokerType, picked);
        EXPECT_EQ(board->currentJokerState, picked == JokerType::free ? JokerState::passive : JokerState::active);
        for (JokerType j : kJokers) {
            // With `free` no joker matches, so all four buttons are expected at scale 1.
            const float want = j == picked ? JokerManager::kSelectedScale : 1.f;
            EXPECT_FLOAT_EQ(Button(j)->localScale.x, want) << JokerManager::JokerTypeName(j);
            EXPECT_FLOAT_EQ(Button(j)->localScale.y, want) << JokerManager::JokerTypeName(j);
        }
    }
    // Returns a reference so that a test can overwrite the round's stock. The default branch
    // serves lollipop.
    int& Count(JokerType joker) const {
        switch (joker) {
            case JokerType::dinamit: return player->bombCount;
            case JokerType::firework: return player->fireworkCount;
            case JokerType::hint: return player->hintCount;
            default: return player->bombLollipopCount;
        }
    }

    static constexpr JokerType kJokers[] = {JokerType::dinamit, JokerType::firework, JokerType::hint,
                                            JokerType::lollipop};
};

TEST_F(JokerSelection, StartsWithNothingPicked) { ExpectPicked(JokerType::free); }

TEST_F(JokerSelection, EachButtonPicksItsJokerAndGrowsOnlyItsButton) {
    for (JokerType j : kJokers) {
        SCOPED_TRACE(JokerManager::JokerTypeName(j));
        Press(j);
        ExpectPicked(j);
        Press(j);  // the same button again puts it back
        ExpectPicked(JokerType::free);
    }
}

TEST_F(JokerSelection, AnotherButtonSwitchesTheSelection) {
    // Four jokers give 12 ordered pairs once the equal ones are skipped.
    for (JokerType from : kJokers)
        for (JokerType to : kJokers) {
            if (from == to) continue;
            SCOPED_TRACE(std::string(JokerManager::JokerTypeName(from)) + " -> " +
                         std::string(JokerManager::JokerTypeName(to)));
            // Clears the pick left by the previous pair. Without it, hint -> lollipop followed by
            // lollipop -> dinamit would press lollipop twice, which puts it back, and the switch
            // would start from nothing.
            Press(JokerType::free);
            Press(from);
            Press(to);
            ExpectPicked(to);
        }
}

// A joker the player has none of cannot be picked, and its press drops whatever was picked.
TEST_F(JokerSelection, AJokerWithNoStockPicksNothingAndClearsTheSelection) {
    for (JokerType empty : kJokers) {
        SCOPED_TRACE(JokerManager::JokerTypeName(empty));
        // Restores the count that the previous pass set to 0. Otherwise dinamit, emptied in the
        // first pass, could not serve as the other joker in the second.
        player->JokerCounts();
        Count(empty) = 0;
        const JokerType other = empty == JokerType::dinamit ? JokerType::firework : JokerType::dinamit;
        Press(other);
        ASSERT_EQ(jokers->currentJokerType, other);
        Press(empty);
        ExpectPicked(JokerType::free);
    }
}

// The round's count decides, not the saved one: a spent joker is gone for this round at once.
TEST_F(JokerSelection, TheRoundsCountDecides) {
    // The round's bombCount is still 2 here, so the press picks although the saved count is 0.
    engine::Prefs::SetInt("Bomb", 0);
    Press(JokerType::dinamit);
    EXPECT_EQ(jokers->currentJokerType, JokerType::dinamit);
    player->bombCount = 0;
    // Dinamit is still picked, and pressing it again would end at `free` whatever the count.
    // Cancelling first makes the empty stock the only reason for the refusal.
    Press(JokerType::free);
    Press(JokerType::dinamit);
    ExpectPicked(JokerType::free);
}

TEST_F(JokerSelection, OnlyPickingTheHintTellsTheGems) {
    for (JokerType j : {JokerType::dinamit, JokerType::firework, JokerType::lollipop}) Press(j);
    EXPECT_EQ(hintRaised, 0);
    Press(JokerType::hint);
    EXPECT_EQ(hintRaised, 1);
    Press(JokerType::hint);  // putting it back is no new pick
    EXPECT_EQ(hintRaised, 1);
    // The hint was just put back, so this press would be a new pick if there were stock; with
    // none, the event stays silent.
    player->hintCount = 0;
    Press(JokerType::hint);
    EXPECT_EQ(hintRaised, 1);
}

TEST_F(JokerSelection, DumpNamesThePickedJoker) {
    nlohmann::json d;
    jokers->DumpState(d);
    EXPECT_EQ(d["jokers"]["currentJokerType"], "free");
    Press(JokerType::lollipop);
    jokers->DumpState(d);
    EXPECT_EQ(d["jokers"]["currentJokerType"], "lollipop");
}

// Without a round inventory in the scene the saved counts are the counts.
TEST(JokerSelectionAlone, FallsBackToTheSavedCounts) {
    // This store starts empty, so the first press shows that a missing Firework key counts as no
    // stock.
    engine::Prefs::Use(engine::CreateMemoryStore());
    engine::Scene scene("Menu");
    engine::Log::SetEcho(false);
    auto* jokers = scene.Create("JokerManager")->AddComponent<JokerManager>();
    engine::Log::SetEcho(true);
    jokers->SpawnFirework();
    EXPECT_EQ(jokers->currentJokerType, JokerType::free);
    // The same manager picks as soon as the saved count is 1, so the count is read at the press
    // and not kept from creation.
    engine::Prefs::SetInt("Firework", 1);
    jokers->SpawnFirework();
    EXPECT_EQ(jokers->currentJokerType, JokerType::firework);
}

}  // namespace
