/*
 * Checks how screens stacked over a base layer steer presses, the back key and typing. The fixture
 * builds two hidden panels, the tests push and pop them, and the outcome is read from click
 * counters, the backs list and the stack itself. Frame handles its events before it lays out, so
 * the tests run one Frame after a push before they click.
 */
#include <nlohmann/json.hpp>

#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

// A base layer with a button and an answer field, and two dialogs that can go over it.
class StackFixture : public UiFixture {
protected:
    ScreenStack* stack = nullptr;
    UIButton* baseButton = nullptr;
    InputField* field = nullptr;
    SceneObject* dialog = nullptr;
    UIButton* dialogButton = nullptr;
    SceneObject* card = nullptr;
    UIButton* cardButton = nullptr;
    // The counters belong to the listeners on the buttons, so a pointer must not be read once its
    // button is destroyed.
    int* baseClicks = nullptr;
    int* dialogClicks = nullptr;
    int* cardClicks = nullptr;
    std::vector<std::string> backs;

    // Screen points with y going down, while the placements below measure y upwards: the field's
    // centre is 1920 - 160 - 60 = 1700.
    const Vec2 basePos{540, 300};
    const Vec2 fieldPos{540, 1700};
    const Vec2 dialogPos{540, 960};
    const Vec2 cardPos{900, 1500};

    void SetUp() override {
        UiFixture::SetUp();
        stack = &AddScreenStack(scene);
        baseButton = AddButton(canvas, "baseButton", Place::At({0.5f, 1.f}, {400, 120}, {0, -240}), "Base");
        field = AddInputField(canvas, "answerField", Place::At({0.5f, 0.f}, {600, 120}, {0, 160}), "type");
        dialog = AddPanel(canvas, "dialog", Place::Center({600, 400}), {}, {20, 20, 60, 255});
        dialogButton = AddButton(dialog, "dialogButton", Place::Center({300, 120}), "OK");
        card = AddPanel(canvas, "card", Place::At({1.f, 0.f}, {300, 200}, {-30, 320}), {}, {60, 20, 20, 255});
        cardButton = AddButton(card, "cardButton", Place::Fill(10.f), "Card");
        dialog->SetActive(false);
        card->SetActive(false);
        baseClicks = CountClicks(baseButton);
        dialogClicks = CountClicks(dialogButton);
        cardClicks = CountClicks(cardButton);
        stack->SetSceneBack([this] { backs.push_back("scene"); });
        // Lays the controls out, so that the first click of a test finds their rects.
        Frame();
    }
    void Back() { Frame({KeyPress(Key::Escape)}); }
};

}  // namespace

TEST_F(StackFixture, NothingPushedBehavesAsIfThereWereNoStack) {
    Click(basePos);
    EXPECT_EQ(*baseClicks, 1);
    Back();
    EXPECT_EQ(backs, std::vector<std::string>{"scene"});
    EXPECT_EQ(stack->Top(), nullptr);
}

TEST_F(StackFixture, AModalScreenTakesEveryPressAndTheBackKey) {
    // The back action pops the dialog itself; the checks after Back() rely on that.
    stack->Push(*dialog, {.modal = true, .onBack = [this] {
                              backs.push_back("dialog");
                              stack->Pop(*dialog);
                          }});
    Frame();
    EXPECT_TRUE(dialog->activeInHierarchy()) << "pushing shows the panel";
    Press(basePos);
    // Read before the release, because each frame with a pointer event overwrites lastTaken.
    EXPECT_TRUE(lastTaken) << "the press is swallowed, so the world under it gets nothing either";
    Release(basePos);
    EXPECT_EQ(*baseClicks, 0) << "the base layer is covered";
    Click(dialogPos);
    EXPECT_EQ(*dialogClicks, 1);

    Back();
    EXPECT_EQ(backs, std::vector<std::string>{"dialog"}) << "the top screen's action, not the scene's";
    EXPECT_FALSE(dialog->activeInHierarchy());
    Click(basePos);
    EXPECT_EQ(*baseClicks, 1) << "popping gives the base layer back";
}

TEST_F(StackFixture, ANonModalCardLetsPressesOutsideItThrough) {
    stack->Push(*card, {.modal = false});
    Frame();
    Click(basePos);
    Click(cardPos);
    EXPECT_EQ(*baseClicks, 1);
    EXPECT_EQ(*cardClicks, 1);
    Back();
    EXPECT_TRUE(backs.empty()) << "a top screen with no back action swallows the back key";
}

TEST_F(StackFixture, OnlyTheTopModalScreenAndWhatIsOverItReact) {
    stack->Push(*card, {.modal = false});
    // Pushed with default options, which must mean modal: the dialog spans y 760 to 1160 and does
    // not cover cardPos at y 1500, so only modality can stop that click.
    stack->Push(*dialog);
    Frame();
    Click(cardPos);
    EXPECT_EQ(*cardClicks, 0) << "the card is under the dialog now";
    stack->Push(*card, {.modal = false});  // moves it over the dialog
    Frame();
    Click(cardPos);
    EXPECT_EQ(*cardClicks, 1);
    // Listed from the bottom up, and the second push of the card left no duplicate.
    EXPECT_EQ(stack->Names(), (std::vector<std::string>{"dialog", "card"}));
}

TEST_F(StackFixture, ACoveredTextFieldLosesTheFocusAndTakesNoTyping) {
    Click(fieldPos);
    ASSERT_TRUE(field->focused());
    Frame({Typed("AB")});
    EXPECT_EQ(field->text(), "AB");
    stack->Push(*dialog);
    // The typing arrives in the very first frame after the push, so the field has to be cut off
    // before that frame's text reaches it.
    Frame({Typed("C")});
    EXPECT_EQ(field->text(), "AB");
    EXPECT_FALSE(field->focused());
    stack->Pop(*dialog);
    Click(fieldPos);
    Frame({Typed("C")});
    EXPECT_EQ(field->text(), "ABC");
}

TEST_F(StackFixture, AHiddenOrDestroyedScreenStopsCounting) {
    stack->Push(*dialog);
    dialog->SetActive(false);  // hidden by other means
    Frame();
    Click(basePos);
    EXPECT_EQ(*baseClicks, 1);
    EXPECT_EQ(stack->Top(), nullptr);

    stack->Push(*dialog);
    // The pointers to the dialog and its button must not be used from here on.
    scene.Destroy(dialog);
    Frame();
    EXPECT_FALSE(stack->Contains(*baseButton->object().parent()));
    Click(basePos);
    EXPECT_EQ(*baseClicks, 2) << "a destroyed screen never blocks input";
    nlohmann::json dump;
    DumpUi(scene, dump);
    EXPECT_TRUE(dump["ui"]["stack"].empty());
}
