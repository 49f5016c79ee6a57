// The saved balances: what each operation does to them, and that they stay within 0 and
// INT_MAX whatever they are asked.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/save/Wallet.h"

namespace {

using B = Wallet::Balance;

// Each test starts with an empty store, so a balance that was not set counts from 0.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Log::SetEcho(false);
    }
    // The store and the log settings are process-wide; left as they are, they would carry over
    // into later tests.
    void TearDown() override {
        engine::Prefs::Use(nullptr);
        engine::Log::SetEcho(true);
        engine::Log::TakeRecent();
    }
    // Reads the stored number past Wallet, because Wallet::Get shows a saved -2000 as 0 and would
    // hide what is really in the store.
    static int Saved(const char* key) { return engine::Prefs::GetInt(key); }
};

TEST_F(WalletTest, EachBalanceIsItsOwnSavedKey) {
    const std::pair<B, const char*> keys[] = {{B::Diamond, "Diamond"},
                                              {B::Bomb, "Bomb"},
                                              {B::Lollipop, "Lollipop"},
                                              {B::Firework, "Firework"},
                                              {B::Hint, "Hint"}};
    // Each balance earns a different amount, 1 to 5, so two balances sharing a key would show: the
    // second would read 3 instead of 2.
    int n = 1;
    for (auto [balance, key] : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Wallet::SavedKey(balance), key);
        Wallet::Earn(balance, n);
        EXPECT_EQ(Saved(key), n);
        EXPECT_EQ(Wallet::Get(balance), n);
        ++n;
    }
}

// 2147483640 + 12 diamonds used to read -2147483644.
TEST_F(WalletTest, EarningStopsAtTheTopAndNeverWraps) {
    // 2147483640 lies 7 below INT_MAX, so earning 12 would overshoot by 5 and is cut to INT_MAX. A
    // saved -50 plus 10 gives 10, not -40, since the negative part is dropped before adding.
    struct Case {
        int saved, earned, expected;
    };
    // clang-format off
    const Case cases[] = {
        {2147483640, 12, INT_MAX}, {INT_MAX, 1, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
        {0, INT_MAX, INT_MAX},     {100, 0, 100},         {-50, 10, 10},  // a negative save counts as empty
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " + " + std::to_string(c.earned));
        engine::Prefs::SetInt("Diamond", c.saved);
        Wallet::Earn(B::Diamond, c.earned);
        EXPECT_EQ(Saved("Diamond"), c.expected);
    }
    engine::Prefs::SetInt("Diamond", 5);
    Wallet::Earn(B::Diamond, -3);  // earning is never a way to take
    EXPECT_EQ(Saved("Diamond"), 5);
}

TEST_F(WalletTest, SpendingNeedsTheWholeAmount) {
    engine::Prefs::SetInt("Hint", 1);
    EXPECT_TRUE(Wallet::TrySpend(B::Hint, 1));
    EXPECT_EQ(Saved("Hint"), 0);
    // A refused spend leaves the balance as it was; it does not take what is there.
    EXPECT_FALSE(Wallet::TrySpend(B::Hint, 1));
    EXPECT_EQ(Saved("Hint"), 0);
    engine::Prefs::SetInt("Diamond", -2000);  // what the old double purchase left behind
    EXPECT_EQ(Wallet::Get(B::Diamond), 0);
    EXPECT_FALSE(Wallet::TrySpend(B::Diamond, 1));
    // Taking a negative amount would add to the balance, so it is refused as well.
    EXPECT_FALSE(Wallet::TrySpend(B::Diamond, -5));
}

// Both sides are checked after each attempt, because a refusal must leave both untouched: with the
// joker count at INT_MAX one more does not fit, so the 5000 diamonds stay although they cover the
// price.
TEST_F(WalletTest, APurchaseMovesDiamondsIntoOneJokerOrNothing) {
    struct Case {
        const char* what;
        int diamonds, bombs;
        bool bought;
        int diamondsAfter, bombsAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"exactly the price", 2000, 2, true, 0, 3},
        {"one short", 1999, 2, false, 1999, 2},
        {"balance at the top", INT_MAX, 2, true, INT_MAX - 2000, 3},
        {"joker count full", 5000, INT_MAX, false, 5000, INT_MAX},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::SetInt("Diamond", c.diamonds);
        engine::Prefs::SetInt("Bomb", c.bombs);
        EXPECT_EQ(Wallet::Buy(B::Bomb, 2000), c.bought);
        EXPECT_EQ(Saved("Diamond"), c.diamondsAfter);
        EXPECT_EQ(Saved("Bomb"), c.bombsAfter);
    }
    // The last case left 5000 diamonds, so the price of 10 is covered and the refusal comes from
    // the kind of balance, not from a lack of funds.
    EXPECT_FALSE(Wallet::Buy(B::Diamond, 10));  // diamonds are not for sale
    EXPECT_FALSE(Wallet::Buy(B::Hint, -10));
}

// A purchase the balance does not cover, made inside a larger change, must not undo the rest.
TEST_F(WalletTest, AFailedPurchaseInsideALargerChangeLeavesTheRestOfIt) {
    engine::Prefs::SetInt("Diamond", 10);
    // The purchase runs while this transaction is open. Its refusal must not spoil the outer
    // change, so Commit still returns true and the hints written before it are kept.
    engine::StoreTransaction change;
    engine::Prefs::SetInt("Hint", 5);
    EXPECT_FALSE(Wallet::Buy(B::Bomb, 2000));
    EXPECT_TRUE(change.Commit());
    EXPECT_EQ(Saved("Hint"), 5);
    EXPECT_EQ(Saved("Diamond"), 10);
}

// The claim's own key is saved as 1 together with the reward, and the second call finds it and
// returns false, leaving the diamonds at 500 instead of 1000.
TEST_F(WalletTest, AClaimGrantsOnceAndMarksItself) {
    const Wallet::Amounts reward{{B::Diamond, 500}, {B::Lollipop, 2}, {B::Hint, 1}};
    EXPECT_TRUE(Wallet::Claim("Station0", reward));
    EXPECT_EQ(Saved("Diamond"), 500);
    EXPECT_EQ(Saved("Lollipop"), 2);
    EXPECT_EQ(Saved("Hint"), 1);
    EXPECT_EQ(Saved("Station0"), 1);
    EXPECT_FALSE(Wallet::Claim("Station0", reward));
    EXPECT_EQ(Saved("Diamond"), 500);

    // Grant takes no key, so it has no such once-only guard. The diamonds go from 500 to the cap,
    // and the fireworks in the same list still arrive in full.
    Wallet::Grant({{B::Firework, 3}, {B::Diamond, INT_MAX}});
    EXPECT_EQ(Saved("Firework"), 3);
    EXPECT_EQ(Saved("Diamond"), INT_MAX);
}

// Unlike Earn, which ignores a negative amount, Added applies it and stops at 0: 3 - 10 gives 0,
// not -7. INT_MAX / 2 + 1 is the smallest value whose double no longer fits, by exactly one.
TEST_F(WalletTest, TheSharedArithmeticStaysInRange) {
    EXPECT_EQ(Wallet::Added(INT_MAX - 3, 10), INT_MAX);
    EXPECT_EQ(Wallet::Added(3, -10), 0);
    EXPECT_EQ(Wallet::Added(40, 2), 42);
    EXPECT_EQ(Wallet::Doubled(INT_MAX / 2 + 1), INT_MAX);
    EXPECT_EQ(Wallet::Doubled(21), 42);
}

}  // namespace
