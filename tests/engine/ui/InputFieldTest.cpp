/*
 * Exercises a text field from keyboard input to stored text, events, focus and caret. FieldFixture
 * places one field in the middle of the screen and records what its listeners and the static text
 * input hook report; typed text and key presses reach the field through Frame. Focus decides who
 * receives them, so the tests focus a field before typing. CaretFixture adds a font for the checks
 * that compare the caret with drawn words, and skips them when none can be loaded.
 */
#include <optional>

#include "engine/render/Text.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

class FieldFixture : public UiFixture {
protected:
    InputField* field = nullptr;
    std::vector<bool> hookCalls;
    std::vector<std::string> changes, submits;

    void SetUp() override {
        UiFixture::SetUp();
        // The hook is static and so shared by all fields: hookCalls records when text input as a
        // whole goes on or off, whichever field has the focus.
        InputField::textInputHook = [this](bool on) { hookCalls.push_back(on); };
        TextStyle style;
        // Black also serves as the caret's mark: the caret tests look for a black draw command
        // without a sprite.
        style.color = Color::Black();
        style.align = HorizontalAlign::Left;
        field = AddInputField(canvas, "answerField", Place::Center({800, 140}), "Your answer", style);
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
        Frame();
    }
    // Like the scenario runner: one code point a frame.
    void TypeByLetters(const std::string& text) {
        for (size_t i = 0; i < text.size();) {
            char32_t cp;
            size_t n = utf8::Decode(text, i, cp);
            // A length of zero would leave i in place and loop forever, so an undecodable byte is
            // sent on by itself.
            if (!n) n = 1;
            Frame({Typed(text.substr(i, n))});
            i += n;
        }
    }
    void PressKey(Key k) { Frame({KeyPress(k)}); }
};

}  // namespace

TEST_F(FieldFixture, BackspaceRemovesAWholeTurkishLetter) {
    field->Focus();
    TypeByLetters("Kİtap");
    EXPECT_EQ(field->text(), "Kİtap");
    PressKey(Key::Backspace);
    EXPECT_EQ(field->text(), "Kİta");
    PressKey(Key::Backspace);
    PressKey(Key::Backspace);
    // Three presses so far took p, a and t, one byte each; the next has to take both bytes of İ.
    EXPECT_EQ(field->text(), "Kİ");
    PressKey(Key::Backspace);
    EXPECT_EQ(field->text(), "K") << "İ is two bytes and goes in one press";
    PressKey(Key::Backspace);
    PressKey(Key::Backspace);  // on an empty field: nothing to remove, nothing breaks
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes.back(), "");
}

TEST_F(FieldFixture, TypedTurkishSurvivesIntactAndTheTextComponentShowsIt) {
    field->Focus();
    Frame({Typed("ılık")});
    TypeByLetters(" çğşöü");
    EXPECT_EQ(field->text(), "ılık çğşöü");
    EXPECT_EQ(field->textComponent->text, "ılık çğşöü");
    EXPECT_FALSE(field->placeholder->object().activeSelf()) << "the placeholder goes once there is text";
}

TEST_F(FieldFixture, TheCharacterLimitCountsLettersNotBytes) {
    field->characterLimit = 3;
    field->Focus();
    TypeByLetters("ğüşiö");
    // Three letters but six bytes: a limit counted in bytes would have stopped after ğ.
    EXPECT_EQ(field->text(), "ğüş");
    Frame({Typed("abc")});
    EXPECT_EQ(field->text(), "ğüş");
    field->SetText("ıiIİx");
    EXPECT_EQ(field->text(), "ıiI");
}

TEST_F(FieldFixture, InvalidUtf8AndControlCharactersInTypedTextAreDropped) {
    field->Focus();
    // The warnings are expected here, so echo is off while they are raised and back on afterwards.
    Log::SetEcho(false);
    // The literal is split because a hex escape takes in every hex digit after it, and b and c are
    // hex digits. The bad bytes are an overlong pair, an encoded surrogate and a lead byte with
    // nothing after it; the letters around them must survive.
    Frame({Typed("a\xC0\xAF"
                 "b\xED\xA0\x80"
                 "c\xC4"),
           Typed("\n\t")});
    Log::SetEcho(true);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_TRUE(utf8::IsValid(field->text()));
    bool warned = false;
    // Taken before SetText is tried, so a warning from that call cannot satisfy this check.
    for (auto& line : Log::TakeRecent()) warned |= line.level == LogLevel::Warning;
    EXPECT_TRUE(warned);
    Log::SetEcho(false);
    field->SetText("x\xFFy");
    Log::SetEcho(true);
    EXPECT_EQ(field->text(), "abc") << "SetText refuses invalid text";
}

TEST_F(FieldFixture, EnterSubmitsAndTheFieldKeepsTheKeyboard) {
    field->Focus();
    TypeByLetters("elma");
    PressKey(Key::Enter);
    ASSERT_EQ(submits.size(), 1u);
    EXPECT_EQ(submits[0], "elma");
    EXPECT_TRUE(field->focused());
}

TEST_F(FieldFixture, OnlyAFocusedFieldTakesTypingAndFocusDrivesTheTextInputHook) {
    Frame({Typed("x")});
    EXPECT_EQ(field->text(), "") << "not focused yet";
    EXPECT_TRUE(hookCalls.empty());

    Click({540, 960});
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(hookCalls, std::vector<bool>{true});
    Frame({Typed("y")});
    EXPECT_EQ(field->text(), "y");

    // Moving the focus to another field keeps text input on; hiding the focused one ends it.
    InputField* other = AddInputField(canvas, "otherField", Place::Center({800, 140}, {0, 400}), "");
    Frame();
    other->Focus();
    EXPECT_FALSE(field->focused());
    // The list still holds its one entry: passing the focus from field to field must not report an
    // off and on again, which would make an on-screen keyboard flicker.
    EXPECT_EQ(hookCalls, std::vector<bool>{true});
    Frame({Typed("z")});
    EXPECT_EQ(field->text(), "y");
    EXPECT_EQ(other->text(), "z");
    other->object().SetActive(false);
    // Checked with no Frame in between, so hiding the object has to drop the focus and call the
    // hook at once.
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(hookCalls, (std::vector<bool>{true, false}));
    Frame({Typed("w")});
    EXPECT_EQ(other->text(), "z");
}

TEST_F(FieldFixture, TheCaretBlinksWhileFocusedOnUnscaledTime) {
    auto caretShown = [&] {
        for (const DrawCmd& c : Draws().cmds)
            if (!c.sprite && c.tint == Color::Black()) return true;
        return false;
    };
    // Also shows that nothing else in the scene is drawn black without a sprite, which the search
    // for the caret relies on.
    EXPECT_FALSE(caretShown());
    field->Focus();
    Time::timeScale = 0.f;  // a paused game still blinks
    std::vector<bool> seen;
    for (int i = 0; i < 100; ++i) {  // 1.67 s: switches at 0.5, 1.0 and 1.5
        Frame();
        seen.push_back(caretShown());
    }
    int switches = 0;
    // Counts changes between neighbouring frames, so it does not matter whether the caret starts
    // on or off. The next switch would come at 2.0 s, after the loop has ended.
    for (size_t i = 1; i < seen.size(); ++i) switches += seen[i] != seen[i - 1];
    EXPECT_EQ(switches, 3) << "on and off every half second";
    field->Unfocus();
    Frame();
    EXPECT_FALSE(caretShown());
}

// Where the caret goes depends on where the letters were drawn, so these need a font.
class CaretFixture : public FieldFixture {
protected:
    // Runs once for the whole suite, not for each test, which is why its result is kept in a
    // static member.
    static void SetUpTestSuite() { fontReady = TextRenderer::Init(""); }
    static void TearDownTestSuite() { TextRenderer::Shutdown(); }
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so field may stay null here.
        if (!fontReady) GTEST_SKIP() << "no font available";
        FieldFixture::SetUp();
    }
    static inline bool fontReady = false;
};

// The caret marks where the next letter goes: before the placeholder's words on an empty field
// (a centred one too), after the last typed letter once there is text, and back before the
// placeholder when the text is rubbed out.
TEST_F(CaretFixture, TheCaretNeverStandsInsideThePlaceholder) {
    auto caret = [&]() -> std::optional<Rect> {
        for (const DrawCmd& c : Draws().cmds)
            if (!c.sprite && c.tint == Color::Black()) return c.dest;
        return std::nullopt;
    };
    field->caretBlinkPeriod = 0.f;  // always drawn while focused
    // The second pass reuses the same field and relies on the two Backspace presses below to leave
    // it empty.
    for (HorizontalAlign align : {HorizontalAlign::Left, HorizontalAlign::Center}) {
        SCOPED_TRACE(int(align));
        field->textComponent->horizontalAlign = align;
        field->placeholder->horizontalAlign = align;
        field->Focus();
        // The caret's place depends on where words were drawn, so a change of alignment gets two
        // frames before anything is measured.
        Frame();
        Frame();
        auto empty = caret();
        ASSERT_TRUE(empty);
        const Rect hint = field->placeholder->lastDrawnRect();
        ASSERT_GT(hint.w, 0.f);
        EXPECT_LE(empty->x + empty->w, hint.x) << "left of \"Your answer\", not through it";
        TypeByLetters("ab");
        Frame();
        auto typed = caret();
        ASSERT_TRUE(typed);
        const Rect text = field->textComponent->lastDrawnRect();
        EXPECT_GE(typed->x, text.x + text.w) << "after the typed letters";
        PressKey(Key::Backspace);
        PressKey(Key::Backspace);
        Frame();
        auto again = caret();
        ASSERT_TRUE(again);
        // The placeholder's rectangle is read afresh, since it was hidden while there was text and
        // has been drawn again since.
        EXPECT_LE(again->x + again->w, field->placeholder->lastDrawnRect().x);
        field->Unfocus();
    }
}
