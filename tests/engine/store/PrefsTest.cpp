// Where the game keeps its store and how it reaches it.
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using engine::LogLevel;
using engine::Prefs;

namespace {

TEST(Prefs, StoreBeforeUseHandsOutAMemoryStoreWithAWarning) {
    LogCapture log;
    // Drops any store an earlier test left in use, so the next access finds none.
    Prefs::Use(nullptr);
    Prefs::SetInt("Diamond", 12);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 12);
    // One warning covers both calls above. Take also empties the capture, so the later check sees
    // only new lines.
    EXPECT_EQ(LogCapture::Texts(log.Take(), LogLevel::Warning).size(), 1u);
    Prefs::SetInt("Bomb", 2);
    EXPECT_TRUE(log.Take().empty()) << "warn once, not on every use";
    Prefs::Use(nullptr);
}

TEST(Prefs, ForwardsToTheStoreInUse) {
    LogCapture log;
    auto owned = engine::CreateMemoryStore();
    // Use takes ownership below, so this plain pointer is kept for comparing; it is good only
    // until the store is replaced at the end.
    engine::KeyValueStore* store = owned.get();
    store->SetString("Language", "Tr");
    Prefs::Use(std::move(owned));

    EXPECT_EQ(&Prefs::Store(), store);
    EXPECT_EQ(Prefs::GetString("Language"), "Tr");
    Prefs::SetInt("Sound", 0);
    // The fallback 9 differs from the stored 0, so getting 0 proves the write reached the store.
    EXPECT_EQ(store->GetInt("Sound", 9), 0);
    EXPECT_EQ(Prefs::GetInt("policy", 4), 4);
    Prefs::SetString("npa", "1");
    EXPECT_TRUE(Prefs::HasKey("npa"));
    Prefs::DeleteKey("npa");
    EXPECT_FALSE(store->HasKey("npa"));
    EXPECT_TRUE(log.Take().empty());
    Prefs::Use(nullptr);
}

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        // The old value is copied before Apply, since changing the environment may invalidate what
        // getenv returned. An empty optional records that the variable was unset.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~ScopedEnv() {
        // Newest first, so if one name was set twice, the value from before the first Set is
        // applied last and wins.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first.c_str(), it->second);
    }

private:
    // Unset and empty are different states, and the cases below need both.
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DefaultDataDir, FollowsXdgThenHomeAndCreatesTheFolder) {
    TempDir dir;
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {"XDG_DATA_HOME set", dir.File("xdg"), dir.File("xdg/lexidrop")},
        {"XDG_DATA_HOME unset", std::nullopt, dir.File("home/.local/share/lexidrop")},
        {"XDG_DATA_HOME empty", std::string(""), dir.File("home/.local/share/lexidrop")},
        {"XDG_DATA_HOME relative", std::string("relative/data"), dir.File("home/.local/share/lexidrop")},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one pass of the loop, so each case starts from the original environment.
        ScopedEnv env;
        env.Set("HOME", dir.File("home"));
        env.Set("XDG_DATA_HOME", c.xdg);
        // An empty or relative XDG_DATA_HOME counts as unset and falls back to .local/share under
        // HOME.
        EXPECT_EQ(engine::DefaultDataDir(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    EXPECT_FALSE(std::filesystem::exists("relative")) << "a relative XDG_DATA_HOME must not be used";
}

}  // namespace
