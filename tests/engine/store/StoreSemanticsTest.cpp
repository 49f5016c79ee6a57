// The rules every reader of saved data relies on, checked against both stores alike.
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using engine::KeyValueStore;

namespace {

// The memory kind ignores the folder. SetUp compares the name with "Sqlite", so renaming that
// entry would silently switch off its fallback check.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> make;
};

// clang-format off
const StoreKind kKinds[] = {
    {"Memory", [](const TempDir&) { return engine::CreateMemoryStore(); }},
    {"Sqlite", [](const TempDir& dir) { return engine::OpenSqliteStore(dir.File("prefs.db")); }},
};
// clang-format on

void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

// Every rule below runs once per kind, each time on a new store in a new folder.
class StoreSemantics : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().make(dir);
        ASSERT_TRUE(store);
        // OpenSqliteStore can answer with a memory store when the file cannot be used; without
        // this check the Sqlite runs could pass without testing SQLite.
        if (std::string(GetParam().name) == "Sqlite") {
            ASSERT_NE(dynamic_cast<engine::SqliteStore*>(store.get()), nullptr) << "fell back to memory";
        }
    }
    void TearDown() override { EXPECT_TRUE(log.Take().empty()) << "a plain use of the store logged something"; }

    // Order matters: members are destroyed in reverse, so the store closes before its folder is
    // removed, and the log stays quiet until both are gone.
    LogCapture log;
    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(StoreSemantics, MissingKeysReadAsDefaults) {
    EXPECT_EQ(store->GetInt("Diamond"), 0);
    EXPECT_EQ(store->GetInt("policy", 7), 7);
    EXPECT_EQ(store->GetString("Language"), "");
    EXPECT_FALSE(store->HasKey("Diamond"));
    EXPECT_TRUE(store->All().empty());
}

TEST_P(StoreSemantics, ValuesComeBackExactly) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    for (int value : ints) {
        store->SetInt("n", value);
        // The default 42 is none of the stored values, so a lost 0 cannot pass for a stored one.
        EXPECT_EQ(store->GetInt("n", 42), value);
    }
    // "0" must stay text: the "npa" flag is the text "0", not a number.
    const std::string texts[] = {
        "", "0", "12", "Tr", "İğüşöçı ÇĞİÖŞÜ", std::string("a\0b", 3), std::string(10000, 'x')};
    for (const std::string& value : texts) {
        // The list covers empty text, a zero byte in the middle (hence the explicit length 3),
        // letters outside ASCII and a long value.
        store->SetString("t", value);
        EXPECT_EQ(store->GetString("t"), value);
        // Even "12" gives the default -5 and not 12: a number is never parsed out of text.
        EXPECT_EQ(store->GetInt("t", -5), -5) << "text read as a number";
    }
}

TEST_P(StoreSemantics, PresenceAndDeletion) {
    store->SetInt("0_Star1", 0);  // stars test presence only, so a stored 0 still counts
    // Empty text reads the same as a missing key through GetString, so only HasKey can tell them
    // apart.
    store->SetString("Language", "");
    EXPECT_TRUE(store->HasKey("0_Star1"));
    EXPECT_TRUE(store->HasKey("Language"));

    store->DeleteKey("0_Star1");
    EXPECT_FALSE(store->HasKey("0_Star1"));
    EXPECT_EQ(store->GetInt("0_Star1", 3), 3);
    EXPECT_TRUE(store->HasKey("Language"));
    store->DeleteKey("never-there");  // harmless
}

TEST_P(StoreSemantics, AKeyHoldsOneTypeAndTheLastSetWins) {
    // The steps share one store and build on each other, so their order is part of the test. An
    // expectInt of -1 or an empty expectText means the key reads as missing in that type.
    struct Step {
        const char* what;
        std::function<void(KeyValueStore&)> set;
        int expectInt;  // read with default -1
        std::string expectText;
    };
    // clang-format off
    const Step steps[] = {
        {"int", [](KeyValueStore& s) { s.SetInt("k", 5); }, 5, ""},
        {"int overwritten", [](KeyValueStore& s) { s.SetInt("k", 9); }, 9, ""},
        {"text replaces int", [](KeyValueStore& s) { s.SetString("k", "En"); }, -1, "En"},
        {"text overwritten", [](KeyValueStore& s) { s.SetString("k", "Tr"); }, -1, "Tr"},
        {"int replaces text", [](KeyValueStore& s) { s.SetInt("k", 2); }, 2, ""},
    };
    // clang-format on
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.set(*store);
        EXPECT_EQ(store->GetInt("k", -1), step.expectInt);
        EXPECT_EQ(store->GetString("k"), step.expectText);
        EXPECT_TRUE(store->HasKey("k"));
        // Still one entry after a change of type: the new value replaces the old one and is not
        // kept beside it.
        EXPECT_EQ(store->All().size(), 1u);
    }
}

TEST_P(StoreSemantics, AllListsEveryKeySortedBytewise) {
    // Keys go in out of order. Bytewise, "10_Score" precedes "9_Score" because '1' is below '9',
    // and "Z" precedes "a". "İ" starts with byte 0xC4 in UTF-8, so it comes last only if bytes
    // compare as unsigned.
    store->SetInt("b", 2);
    store->SetString("İ", "dotted");
    store->SetString("Z", "zed");
    store->SetInt("a", 1);
    store->SetInt("10_Score", 500);
    store->SetInt("9_Score", 400);
    store->SetInt("gone", 3);
    store->DeleteKey("gone");

    using Entry = std::pair<std::string, KeyValueStore::Value>;
    // clang-format off
    const std::vector<Entry> expected = {
        {"10_Score", 500}, {"9_Score", 400}, {"Z", std::string("zed")},
        {"a", 1},          {"b", 2},         {"İ", std::string("dotted")},
    };
    // clang-format on
    EXPECT_EQ(store->All(), expected);
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreSemantics, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<StoreKind>& p) { return std::string(p.param.name); });

}  // namespace
