#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The saved balances that have value: the diamonds and the four joker counts. Every change to
// them goes through here; nobody else does arithmetic on a saved balance. A balance never goes
// below 0 and never past INT_MAX (it stops there), and every change that moves value between
// keys (a purchase, a claimed reward, a level's banking) is one store transaction, so a kill
// at any moment leaves all of it or none of it.
class Wallet {
public:
    enum class Balance { Diamond, Bomb, Lollipop, Firework, Hint };
    using Amounts = std::vector<std::pair<Balance, int>>;

    // "Diamond", "Bomb", "Lollipop", "Firework", "Hint".
    static std::string_view SavedKey(Balance balance);

    // The saved balance; a value below 0 (a hand-edited or an old save) reads 0.
    static int Get(Balance balance);

    // Adds `amount` (0 or more), stopping at INT_MAX. A negative amount is refused and logged.
    static void Earn(Balance balance, int amount);
    // Takes `amount` when the balance holds it; otherwise changes nothing and says false. The
    // balance is checked here, at the moment of spending, not from what a button showed.
    static bool TrySpend(Balance balance, int amount);
    // One `item` for `price` diamonds, in one transaction: both or neither. False, with nothing
    // changed, when the diamonds do not cover it or the item's count is already full.
    static bool Buy(Balance item, int price);
    // Several balances up at once (a reward with diamonds and jokers), in one transaction.
    static void Grant(const Amounts& amounts);
    // A reward that is given once: grants the amounts and writes 1 under `claimKey` in the same
    // transaction. False, with nothing granted, when `claimKey` says it was already claimed.
    static bool Claim(const std::string& claimKey, const Amounts& amounts);

    // The arithmetic every count of value uses (the round's diamonds too): the sum, kept
    // within 0 and INT_MAX.
    static int Added(int balance, int amount);
    // Twice a count, stopping at INT_MAX (the double reward's counters).
    static int Doubled(int count);

private:
    static void Set(Balance balance, int value);
};
