// The level's word list: language from the saved text, file from the level's word length.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Resources.h"
#include "tests/game/words/WordSceneFixture.h"

namespace fs = std::filesystem;

namespace {

class WordsTest : public WordSceneTest {
protected:
    void SetUp() override {
        WordSceneTest::SetUp();
        previousRoot_ = engine::Resources::Root();
        root_ = fs::temp_directory_path() / ("lexidrop-words-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "words" / "Eng");
        fs::create_directories(root_ / "words" / "Tr");
        engine::Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot_);
        fs::remove_all(root_);
        WordSceneTest::TearDown();
    }

    void WriteList(const std::string& path, const std::string& text) {
        std::ofstream(root_ / "words" / path, std::ios::binary) << text;
    }

    // A scene whose board plays a level of this word length, and its Words built from it.
    Words* Load(int wordLength) {
        engine::Prefs::SetInt("currentLevel", 1);
        scene->BeginCreationBatch();
        auto* b = scene->Create("Board")->AddComponent<Board>();
        b->SetEnabled(false);
        Level level;
        level.wordLength = wordLength;
        b->world.levels = {Level{}, level};
        b->level = 1;
        auto* w = scene->Create("Words")->AddComponent<Words>();
        w->board = b;  // as the scene wires it; the board's own creation step reads the saved level
        scene->EndCreationBatch();
        return w;
    }

    fs::path root_;
    std::string previousRoot_;
};

}  // namespace

TEST_F(WordsTest, TheSavedLanguageAndTheLevelsLengthPickTheList) {
    WriteList("Eng/4", "BOOK,TREE");
    WriteList("Eng/5", "APPLE");
    WriteList("Tr/4", "KEDİ,ELMA\r\n");  // an editor's final line break must not stick to ELMA
    const struct {
        const char* saved;  // nullptr: no saved key
        int length;
        std::vector<std::string> words;
        WordLanguage language;
        // clang-format off
    } cases[] = {
        {"Tr", 4, {"KEDİ", "ELMA"}, WordLanguage::Turkish}, {"En", 4, {"BOOK", "TREE"}, WordLanguage::English},
        {"tr", 4, {"BOOK", "TREE"}, WordLanguage::English}, {"", 4, {"BOOK", "TREE"}, WordLanguage::English},
        {nullptr, 5, {"APPLE"}, WordLanguage::English},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "(none)");
        NewScene();
        engine::Prefs::Use(engine::CreateMemoryStore());
        if (c.saved) engine::Prefs::SetString("Language", c.saved);
        Words* w = Load(c.length);
        EXPECT_EQ(w->guessingWords, c.words);
        EXPECT_EQ(w->wordLanguage, c.language);
        EXPECT_EQ(w->listName, std::to_string(c.length));
        EXPECT_EQ(w->listNameTr, w->listName);
        EXPECT_EQ(w->language, c.saved ? c.saved : "");
    }
}

TEST_F(WordsTest, AMissingTurkishListFallsBackToEnglishWithItsRules) {
    WriteList("Eng/4", "PINK");
    engine::Prefs::SetString("Language", "Tr");
    Words* w = Load(4);
    EXPECT_EQ(w->guessingWords, (std::vector<std::string>{"PINK"}));
    // Upper-casing "pink" by Turkish rules gives PİNK, which would never match.
    EXPECT_EQ(w->wordLanguage, WordLanguage::English);
    EXPECT_GT(Warnings(), 0);
}

TEST_F(WordsTest, NoListAtAllStillLeavesWordsToDraw) {
    WriteList("Eng/6", "  ,  ,");
    Words* w = Load(6);
    ASSERT_FALSE(w->guessingWords.empty());
    for (const auto& word : w->guessingWords) EXPECT_EQ(word.size(), 6u) << word;
    EXPECT_GT(Warnings(), 0);
}

// A 5-letter level whose list holds nothing playable draws from the built-in 5-letter words,
// not the 4-letter last resort.
TEST_F(WordsTest, AListOfOnlyUnusableEntriesTakesTheDocumentedFallbacks) {
    WriteList("Eng/5", "\xFF\xFE\xFD\xFC\xFB,TOOLONGWORD,AB\tCD");
    Words* w = Load(5);
    ASSERT_FALSE(w->guessingWords.empty());
    EXPECT_EQ(w->listSource, "built-in");
    for (const auto& word : w->guessingWords) EXPECT_EQ(word.size(), 5u) << word;
    EXPECT_GT(Warnings(), 0);
}

TEST_F(WordsTest, AddWordsToListNewAppendsInFileOrder) {
    WriteList("Eng/3", " cat , dog,,owl,\n");
    std::vector<std::string> list{"EGG"};
    EXPECT_TRUE(Words::AddWordsToListNew("words/Eng/3", list));
    EXPECT_EQ(list, (std::vector<std::string>{"EGG", "cat", "dog", "owl"}));
    EXPECT_FALSE(Words::AddWordsToListNew("words/Eng/9", list));
    EXPECT_EQ(list.size(), 4u);
    EXPECT_GT(Warnings(), 0);
}
