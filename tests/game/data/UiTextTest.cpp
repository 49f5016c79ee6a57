/*
 * Checks the lookup of interface texts, which tries the table of the saved language, then the
 * English one, and at last returns the key itself. The fixture writes small En and Tr tables to a
 * temporary folder, makes it the resource root and keeps preferences in memory, so its tests need
 * neither the shipped texts nor real settings. One test does without the fixture and compares the
 * keys of the shipped tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/UiText.h"

namespace {

class UiTextFixture : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::string oldRoot;

    void SetUp() override {
        oldRoot = engine::Resources::Root();
        // The running test's name is part of the path, so tests of this fixture do not write into
        // each other's tables.
        root = std::filesystem::temp_directory_path() /
               ("lexidrop-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "texts/En");
        std::filesystem::create_directories(root / "texts/Tr");
        Write("En/menus.json", R"({"play": "Play", "levelTitle": "Level {n}", "onlyEnglish": "Store"})");
        Write("Tr/menus.json", R"({"play": "Oyna", "levelTitle": "Bölüm {n}"})");
        engine::Resources::SetRoot(root.string());
        engine::Prefs::Use(engine::CreateMemoryStore());
        // Comes last, once the files, the root and the empty store are in place; an earlier reload
        // could pick up texts or a language from outside the test.
        uitext::Reload();
    }
    void TearDown() override {
        // The root goes back before the reload, so that later lookups do not turn to the folder
        // removed below.
        engine::Resources::SetRoot(oldRoot);
        uitext::Reload();
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it. The language folder must already exist.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / "texts" / file) << text; }
};

}  // namespace

TEST_F(UiTextFixture, FollowsTheSavedLanguageWithEnglishAndTheKeyAsFallbacks) {
    EXPECT_EQ(uitext::Get("play"), "Play") << "no saved language reads as English";
    engine::Prefs::SetString("Language", "Tr");
    EXPECT_EQ(uitext::Get("play"), "Oyna") << "a switch is seen without an explicit reload";
    EXPECT_EQ(uitext::Get("onlyEnglish"), "Store");
    EXPECT_EQ(uitext::Get("nowhere"), "nowhere");
    EXPECT_EQ(uitext::Format("levelTitle", {{"n", "12"}}), "Bölüm 12");
    engine::Prefs::SetString("Language", "De");
    EXPECT_EQ(uitext::Get("play"), "Play") << "any other saved value is English";
}

TEST_F(UiTextFixture, ABrokenTableIsSkippedAndTheOthersStillLoad) {
    Write("Tr/broken.json", "{ not json");
    Write("Tr/list.json", R"(["a"])");
    Write("Tr/hud.json", R"({"pause": "Duraklat", "count": 3})");
    // The files above were written after SetUp's reload, so the language is switched only now: the
    // lookup after a switch has to pick up the new tables.
    engine::Prefs::SetString("Language", "Tr");
    EXPECT_EQ(uitext::Get("play"), "Oyna");
    EXPECT_EQ(uitext::Get("pause"), "Duraklat");
    EXPECT_EQ(uitext::Get("count"), "count") << "a value that is not a text is skipped";
}

TEST(UiTextShipped, EveryTurkishKeyHasAnEnglishOneAndTheOtherWayRound) {
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    auto keysOf = [](const std::string& folder) {
        std::set<std::string> keys;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(LEXIDROP_DEFAULT_ASSETS) + "/texts/" + folder)) {
            std::ifstream in(entry.path());
            // With exceptions turned off, a malformed file gives a discarded value that is not an
            // object. It is then reported by its path and the remaining files are still read.
            auto json = nlohmann::json::parse(in, nullptr, false);
            EXPECT_TRUE(json.is_object()) << entry.path();
            // Keys are kept with their file name, as in "menus.json:play", so a key must be in the
            // same file in both languages, not merely somewhere in the folder.
            if (json.is_object())
                for (auto& [key, value] : json.items()) keys.insert(entry.path().filename().string() + ":" + key);
        }
        return keys;
    };
    EXPECT_EQ(keysOf("En"), keysOf("Tr"));
}

// Both directions are tried, Tr while En is saved and En while Tr is saved, so a GetIn that
// ignored its language argument would fail.
TEST_F(UiTextFixture, APageOfOneLanguageReadsItsOwnTableWhateverTheSavedOne) {
    engine::Prefs::SetString("Language", "En");
    EXPECT_EQ(uitext::GetIn("Tr", "play"), "Oyna");
    EXPECT_EQ(uitext::GetIn("Tr", "onlyEnglish"), "Store") << "a key missing in Turkish falls back to English";
    EXPECT_EQ(uitext::Get("play"), "Play") << "the saved language's table is untouched";
    engine::Prefs::SetString("Language", "Tr");
    uitext::Reload();
    EXPECT_EQ(uitext::GetIn("En", "play"), "Play");
    EXPECT_EQ(uitext::GetIn("Tr", "play"), "Oyna");
    EXPECT_EQ(uitext::Fill(uitext::GetIn("Tr", "levelTitle"), {{"n", "4"}}), "Bölüm 4");
}
