/*
 * Reads and changes the saved balances in the key-value store. A change reads the balance through
 * Get, which lifts negatives to 0, works out the new value and writes it with Set. Changes that
 * touch several keys open a store transaction around those same single steps and commit it at the
 * end.
 */
#include "game/save/Wallet.h"

#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

// These strings are the keys in players' saves, and SaveDataManager writes its first-run defaults
// under the same ones. Changing one here would cut off the balance already stored under it.
std::string_view Wallet::SavedKey(Balance balance) {
    switch (balance) {
        case Balance::Diamond: return "Diamond";
        case Balance::Bomb: return "Bomb";
        case Balance::Lollipop: return "Lollipop";
        case Balance::Firework: return "Firework";
        case Balance::Hint: return "Hint";
    }
    return "Diamond";
}

int Wallet::Added(int balance, int amount) {
    // Summed in 64 bits because an int overflow is undefined: INT_MAX + 1 must arrive at the check
    // below as a real number to be cut back to INT_MAX.
    const int64_t sum = int64_t(balance) + int64_t(amount);
    if (sum > INT_MAX) return INT_MAX;
    if (sum < 0) return 0;
    return int(sum);
}

int Wallet::Doubled(int count) { return Added(count, count); }

int Wallet::Get(Balance balance) {
    const int saved = engine::Prefs::GetInt(std::string(SavedKey(balance)));
    return saved < 0 ? 0 : saved;
}

void Wallet::Set(Balance balance, int value) { engine::Prefs::SetInt(std::string(SavedKey(balance)), value); }

void Wallet::Earn(Balance balance, int amount) {
    if (amount < 0) {
        engine::Log::Warning("Wallet: refused to earn " + std::to_string(amount) + " " +
                             std::string(SavedKey(balance)));
        return;
    }
    if (amount == 0) return;
    const int before = Get(balance);
    const int after = Added(before, amount);
    // True only when Added hit the ceiling: from INT_MAX - 3, earning 10 adds just 3. The capped
    // balance is still saved.
    if (after - before < amount)
        engine::Log::Info("Wallet: \"" + std::string(SavedKey(balance)) + "\" is full at " + std::to_string(after));
    Set(balance, after);
}

bool Wallet::TrySpend(Balance balance, int amount) {
    if (amount < 0) {
        engine::Log::Warning("Wallet: refused to spend " + std::to_string(amount) + " " +
                             std::string(SavedKey(balance)));
        return false;
    }
    const int have = Get(balance);
    if (have < amount) return false;
    // Cannot go below 0, since the check above ensures have is at least amount.
    Set(balance, have - amount);
    return true;
}

bool Wallet::Buy(Balance item, int price) {
    if (item == Balance::Diamond || price < 0) {
        engine::Log::Warning("Wallet: no such purchase (" + std::string(SavedKey(item)) + " for " +
                             std::to_string(price) + ")");
        return false;
    }
    engine::StoreTransaction purchase;
    // A full count could not take the joker: the diamonds would go for nothing.
    const bool bought = Get(item) < INT_MAX && TrySpend(Balance::Diamond, price);
    if (bought) Earn(item, 1);
    // Committed also when nothing was bought: inside a larger change, an uncommitted one
    // would roll that whole change back.
    purchase.Commit();
    return bought;
}

void Wallet::Grant(const Amounts& amounts) {
    engine::StoreTransaction grant;
    // Earn skips a negative amount with a warning, and the other entries are still paid.
    for (const auto& [balance, amount] : amounts) Earn(balance, amount);
    grant.Commit();
}

bool Wallet::Claim(const std::string& claimKey, const Amounts& amounts) {
    engine::StoreTransaction claim;
    // Read inside the transaction that also writes the mark, so payment and mark are stored
    // together. Any value but 1 counts as unclaimed.
    const bool granted = engine::Prefs::GetInt(claimKey) != 1;
    if (granted) {
        for (const auto& [balance, amount] : amounts) Earn(balance, amount);
        engine::Prefs::SetInt(claimKey, 1);
    }
    claim.Commit();
    return granted;
}
