// The answer field as a player meets it: what it shows while typing, how much it takes,
// and what it does with a slip of the thumb.
#include <string>

#include "engine/ui/InputField.h"
#include "tests/game/words/WordSceneFixture.h"

namespace {

int Count(const std::string& prefix) {
    int n = 0;
    for (const auto& line : engine::Log::TakeRecent()) n += line.text.starts_with(prefix);
    return n;
}

}  // namespace

TEST_F(WordSceneTest, TypedLettersShowInTheCapitalsOfTheWordsAlphabet) {
    const struct {
        const char* word;
        WordLanguage language;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"KAŞIK", WordLanguage::Turkish, "kaşık", "KAŞIK"},
        // The wrong dot shows as the wrong capital, before the player submits it.
        {"KAŞIK", WordLanguage::Turkish, "kaşik", "KAŞİK"},
        {"SÖĞÜT", WordLanguage::Turkish, "SöĞüt", "SÖĞÜT"},
        // A keyboard that sends the cedilla after the letter still shows one Ç.
        {"ÇİÇEK", WordLanguage::Turkish, "c\u0327ic\u0327ek", "ÇİÇEK"},
        {"PINK", WordLanguage::English, "pink", "PINK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        NewScene();
        Build({c.word}, c.language);
        Click("answerField");
        Type(c.typed);
        EXPECT_EQ(slot->AnswerText(), c.shown);
        EXPECT_EQ(widgets.answerField->textComponent->text, c.shown);
    }
}

TEST_F(WordSceneTest, BackspaceTakesAWholeTurkishLetter) {
    Build({"ŞİMŞEK"}, WordLanguage::Turkish);
    Click("answerField");
    Type("şimşi");
    ASSERT_EQ(slot->AnswerText(), "ŞİMŞİ");
    PressKey(engine::Key::Backspace);
    EXPECT_EQ(slot->AnswerText(), "ŞİMŞ") << "half of İ left behind";
    PressKey(engine::Key::Backspace);
    EXPECT_EQ(slot->AnswerText(), "ŞİM");
    Type("şek");
    Click("answerButton");
    EXPECT_TRUE(slot->wordAccepted());
}

TEST_F(WordSceneTest, TheFieldTakesTheWordAndALittleMore) {
    for (const char* word : {"ARI", "ŞİMŞEK"}) {
        SCOPED_TRACE(word);
        NewScene();
        Build({word}, WordLanguage::Turkish);
        const int letters = int(CodePointLength(word));
        EXPECT_EQ(widgets.answerField->characterLimit, letters + WordSlot::kAnswerSlack);
        Click("answerField");
        Type(std::string(40, 'x'));
        EXPECT_EQ(int(CodePointLength(slot->AnswerText())), letters + WordSlot::kAnswerSlack);
        Click("answerButton");
        EXPECT_FALSE(slot->wordAccepted());
        EXPECT_EQ(slot->AnswerText(), "");
    }
    // Room to spare for the spaces a player leaves around the word.
    NewScene();
    Build({"ARI"}, WordLanguage::Turkish);
    Click("answerField");
    Type(" arı ");
    Click("answerButton");
    EXPECT_TRUE(slot->wordAccepted());
}

TEST_F(WordSceneTest, AnEmptySubmitIsNotAGuess) {
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(std::string("[") + typed + "]");
        NewScene();
        Build({"ELMA"});
        Click("answerField");
        Type(typed);
        Click("answerButton");
        PressEnter();
        EXPECT_FALSE(Shown(widgets.imageWrongObj)) << "an empty answer got the wrong-answer marker";
        EXPECT_FALSE(slot->wordAccepted());
        EXPECT_EQ(slot->AnswerText(), "");
        // The player goes straight on typing into the same field.
        Type("elma");
        PressEnter();
        EXPECT_TRUE(slot->wordAccepted());
    }
}

TEST_F(WordSceneTest, TypingAfterTheWordWasAcceptedChangesNothing) {
    Build({"ELMA"});
    Click("answerField");
    Type("elma");
    Click("answerButton");
    ASSERT_TRUE(slot->wordAccepted());
    EXPECT_EQ(Count("hidden word accepted"), 1);
    Click("answerField");
    Type("armut");
    PressKey(engine::Key::Backspace);
    PressEnter();
    Click("answerButton");
    EXPECT_EQ(slot->AnswerText(), "ELMA");
    EXPECT_TRUE(slot->wordAccepted());
    EXPECT_FALSE(Shown(widgets.imageWrongObj));
    EXPECT_EQ(Count("hidden word accepted"), 0) << "the level was ended a second time";
}
