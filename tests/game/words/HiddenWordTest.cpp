/*
 * Plays the hidden word in a test scene, from the draw of the word to the end of the round. Slots
 * start closed, a released letter opens one after a delay, the last release starts an automatic
 * fill, and a typed answer can come before it; whichever route finishes first, the word is
 * accepted once. A slot leaves notOpen when it is given to a release, well before its letter
 * shows, so the two are checked apart. The tests advance simulated time with RunFor and read the
 * slots, the marker and the flags. The later ones attach a round controller, whose game-over flag
 * holds acceptance back and reveals the word.
 */
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/ui/InputField.h"
#include "engine/ui/UIText.h"
#include "tests/game/words/WordSceneFixture.h"

using Letters = std::vector<std::string>;

// ---- the word and its slots -----------------------------------------------------------------

TEST_F(WordSceneTest, EverySlotStartsClosedHoldingItsLetter) {
    const struct {
        const char* word;
        Letters letters;
        int answerLength;  // 16-bit text units
        // clang-format off
    } cases[] = {
        {"ELMA", {"E", "L", "M", "A"}, 4},
        {"ÇİÇEK", {"Ç", "İ", "Ç", "E", "K"}, 5},
        // A list written with a combining dot still gets one slot for its İ.
        {"I\u0307PEK", {"I\u0307", "P", "E", "K"}, 5},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        NewScene();
        Build({c.word});
        EXPECT_EQ(slot->question, c.word);
        EXPECT_EQ(slot->answerLength, c.answerLength);
        // ShownLetters gives an underscore for a closed slot.
        EXPECT_EQ(ShownLetters(), Letters(c.letters.size(), "_"));
        Letters held;
        for (const engine::SceneObject* s : slot->slots())
            held.push_back(s->FindChild("TextWord")->GetComponent<engine::UIText>()->text);
        // The text object holds its letter from the start; opening a slot makes it visible and
        // does not fill it in.
        EXPECT_EQ(held, c.letters);
        EXPECT_EQ(slot->notOpen.size(), c.letters.size());
    }
}

TEST_F(WordSceneTest, DrawsOnlyWordsAPlayerCanType) {
    // Empty entries, a line break left inside an entry and broken bytes must never become the
    // hidden word: the level would wait forever for an answer nobody can type.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeded before Build, where the word is drawn. Two of the six entries are usable, so
        // without the filter twelve draws would almost surely hit a bad one.
        engine::Random::Seed(seed);
        NewScene();
        Build({"", "KE\nDİ", "\xFF\xFE", "ELMA", "\r", "ARMUT"});
        EXPECT_TRUE(slot->question == "ELMA" || slot->question == "ARMUT") << slot->question;
    }
}

TEST_F(WordSceneTest, ANothingButUnusableListStillGivesAWord) {
    // The last entry is the first byte of a two-byte UTF-8 sequence with nothing after it, so no
    // entry in this list can be used.
    Build({"", "\n", "\xC3"}, WordLanguage::Turkish);
    EXPECT_EQ(slot->question, WordSlot::kFallbackWord);
    EXPECT_EQ(slot->answerLength, 4);
    EXPECT_EQ(slot->slots().size(), 4u);
    // The fallback is English, so its answer is upper-cased by English rules.
    EXPECT_EQ(slot->answerLanguage(), WordLanguage::English);
}

TEST_F(WordSceneTest, ALongWordShrinksItsRowOntoTheScreen) {
    Build({"ABCDEFGHIJKLMN"});
    // The slots' rectangles are read after a frame, once the row has been laid out.
    Frame();
    const float screenWidth = engine::Camera::ScreenSize().x;
    for (const engine::SceneObject* s : slot->slots()) {
        const engine::Rect r = s->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.x + r.w, screenWidth + 0.5f);
    }
}

TEST_F(WordSceneTest, TheRowClearsATallBoardAndKeepsItsSizeOverASquareOne) {
    const struct {
        int width, height;
        float cameraSize;  // as the camera fit sizes it for such a board
        bool shrinks;
    } cases[] = {{7, 9, 8.75f, true}, {6, 8, 8.f, true}, {7, 7, 8.f, false}, {9, 9, 10.25f, false}};
    // Taking the camera size as half the view's height, the space above a 7x9 board is 3.25 of
    // 17.5 units and above a 6x8 board 3 of 16, both under 19 %. A 7x7 board leaves 3.5 of 16 and
    // a 9x9 board 4.75 of 20.5, both over 21 %, and there the row fits at full size.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        NewScene();
        Build({"KEDİ"}, WordLanguage::Turkish, c.width, c.height);
        engine::SceneObject* camObj = scene->Create("Camera");
        // The board's centre, moved one unit down: (3, 3) for a board of 7 by 9. Lowering the
        // camera leaves more room above the board for the row.
        camObj->SetPosition({float(c.width - 1) * 0.5f, float(c.height - 1) * 0.5f - 1.f});
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->orthographicSize = c.cameraSize;
        // The camera was added after Build, so the row needs frames to fit itself to it before it
        // is measured.
        Frames(3);
        // Cells are centred on whole coordinates, so the top row's upper edge lies half a unit
        // above its centre: 8.5 for nine rows.
        const float boardTop = cam->WorldToScreen({0.f, float(c.height) - 0.5f}).y;
        for (const engine::SceneObject* s : slot->slots()) {
            const engine::Rect r = s->GetComponent<engine::RectTransform>()->ScreenRect();  // y down
            // With y growing downwards, the slot's lower edge must not pass the board's upper one;
            // half a pixel is allowed for rounding.
            EXPECT_LE(r.y + r.h, boardTop + 0.5f) << "a slot covers the board's top row";
        }
        // The word has four letters in each case, so a smaller scale comes from the height left
        // over the board and not from the row's width.
        if (c.shrinks)
            EXPECT_LT(widgets.slotsRow->localScale.y, 1.f);
        else
            EXPECT_FLOAT_EQ(widgets.slotsRow->localScale.y, 1.f) << "a square board's row shrank";
    }
}

// ---- opening letters --------------------------------------------------------------------------

TEST_F(WordSceneTest, AReleasedLetterPopsOpenAfterItsDelay) {
    Build({"KEDİ"});
    // Without a gem the release still opens a letter; there is just no gem to be told which slot
    // was chosen.
    slot->OpenALetter(nullptr, 2.2f);
    EXPECT_FLOAT_EQ(slot->fillTime, 2.2f);
    // The slot is taken off the list at the release, 2.2 s before it opens, so another release in
    // between cannot pick it again.
    ASSERT_EQ(slot->notOpen.size(), 3u);
    // The test does not assume which slot is chosen: the one missing from notOpen is the one that
    // will open.
    const engine::SceneObject* opening = nullptr;
    for (const engine::SceneObject* s : slot->slots())
        if (std::find(slot->notOpen.begin(), slot->notOpen.end(), s) == slot->notOpen.end()) opening = s;
    ASSERT_NE(opening, nullptr);
    const engine::SceneObject* mark = opening->FindChild("closedMark");

    // Stops two frames short of the delay; the next four frames go two past it. This leaves room
    // for rounding in the summed frame times.
    RunFor(2.2f - 2 * testsupport::kFrame);
    EXPECT_TRUE(Shown(mark)) << "the slot opened early";
    RunFor(4 * testsupport::kFrame);
    EXPECT_FALSE(Shown(mark)) << "the pop did not start at 2.2 s";
    // The closed mark goes first and the letter follows a moment later, within the 0.1 s run next.
    EXPECT_EQ(slot->OpenLetterCount(), 0) << "the letter shows before the pop is under way";
    RunFor(0.1f);
    EXPECT_EQ(slot->OpenLetterCount(), 1);
    EXPECT_TRUE(Shown(opening->FindChild("TextWord")));
}

TEST_F(WordSceneTest, LettersOpenOnceEachAndAnExtraGemOpensNothing) {
    // KUZU has two slots for U. The set below holds slot objects, not letters, so both count as
    // different.
    Build({"KUZU"});
    std::set<engine::SceneObject*> given;
    std::vector<Gem*> gems;
    // Four gems go along row 2 and the fifth to (0, 3), one more than the word has letters.
    for (int i = 0; i < 5; ++i) gems.push_back(Put(GemType::word, {i % 4, 2 + i / 4}));
    EXPECT_EQ(slot->activeWordGemsCount, 5);
    for (int i = 0; i < 4; ++i) {
        slot->OpenALetter(gems[size_t(i)], 1.1f);
        // OpenALetter writes the chosen slot into the gem, and the board reads it to know where to
        // send the letter.
        ASSERT_NE(gems[size_t(i)]->openedSlot, nullptr);
        EXPECT_TRUE(given.insert(gems[size_t(i)]->openedSlot).second) << "a slot was given twice";
    }
    EXPECT_TRUE(slot->notOpen.empty());
    // Counted after the fourth release, so the openings and the fill already under way are part of
    // the figure the fifth must not change.
    const size_t routines = slot->RunningRoutineCount();
    slot->OpenALetter(gems[4], 1.1f);
    EXPECT_EQ(gems[4]->openedSlot, nullptr) << "the board would send a letter with nowhere to go";
    EXPECT_EQ(slot->RunningRoutineCount(), routines) << "a fifth release started an opening or a fill";
    // Past the 1.1 s delay but short of the fill, which comes a second after it, so the letters
    // seen here were opened by their own releases.
    RunFor(1.3f);
    EXPECT_EQ(ShownLetters(), (Letters{"K", "U", "Z", "U"}));
}

// ---- the automatic fill -------------------------------------------------------------------------

TEST_F(WordSceneTest, TheLastReleaseFillsTheWordInAfterItsDelayAndASecond) {
    // The fill comes one second after the last letter's delay: 2.2 + 1 = 3.2 s for a gem on the
    // bottom row, 1.1 + 1 = 2.1 s for a hint.
    const struct {
        float lastDelay;
        float completesAfter;
    } cases[] = {{Gem::kBottomRowLetterDelay, 3.2f}, {Gem::kHintLetterDelay, 2.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastDelay);
        NewScene();
        Build({"ARI"});
        slot->OpenALetter(nullptr, Gem::kHintLetterDelay);
        slot->OpenALetter(nullptr, Gem::kHintLetterDelay);
        // Lets the first two letters open completely, so the times below depend on the last
        // release alone.
        RunFor(1.5f);
        slot->OpenALetter(nullptr, c.lastDelay);
        // The effect starts with the release itself, not with the opening, and goes off again once
        // the word is accepted.
        EXPECT_TRUE(Shown(widgets.altWordEffect));

        RunFor(c.lastDelay + 0.1f + 2 * testsupport::kFrame);
        EXPECT_EQ(ShownLetters(), (Letters{"A", "R", "I"})) << "every letter shows 0.9 s before the fill";
        EXPECT_FALSE(slot->wordAccepted());

        // Since the last release, its delay plus 0.1 s and two frames have gone by, so this run
        // ends two frames before the fill is due. The four frames after it end two past.
        RunFor(c.completesAfter - (c.lastDelay + 0.1f) - 4 * testsupport::kFrame);
        EXPECT_FALSE(slot->wordAccepted()) << "filled in early";
        EXPECT_EQ(board->currentState(), Board::BoardState::wait);
        RunFor(4 * testsupport::kFrame);
        EXPECT_TRUE(slot->wordAccepted()) << "not filled in " << c.completesAfter << " s after the last release";
        // The fill writes the word into the answer field, so it looks the same there as a typed
        // answer.
        EXPECT_EQ(slot->AnswerText(), "ARI");
        EXPECT_TRUE(board->HasHold(InputHold::NotStarted)) << "the word leaves the board's holds to their owners";
        EXPECT_FALSE(Shown(widgets.altWordEffect));
        EXPECT_FALSE(Shown(widgets.imageWrongObj));
    }
}

TEST_F(WordSceneTest, AWordTypedDuringTheFillIsAcceptedOnlyOnce) {
    // A second acceptance would ask the round to end, and bank its diamonds, a second time.
    Build({"ARI"});
    // All three letters are released at time 0, so the fill is due at 2.1 s. The typed answer at 1
    // s gets in before it.
    for (int i = 0; i < 3; ++i) slot->OpenALetter(nullptr, 1.1f);
    RunFor(1.f);
    slot->SetAnswerText("arı");
    EXPECT_TRUE(slot->SubmitAnswer());
    int accepted = 0;
    auto count = [&] {
        for (const auto& line : engine::Log::TakeRecent()) accepted += line.text.starts_with("hidden word accepted");
    };
    // Counted in two goes and added up, since TakeRecent hands over each log line once.
    count();
    // Takes the clock to 3 s, well past the moment the fill would have accepted the word again.
    RunFor(2.f);
    count();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(Shown(widgets.imageWrongObj));
}

// ---- the answer -------------------------------------------------------------------------------------

TEST_F(WordSceneTest, AWrongAnswerClearsTheFieldAndShowsTheMarkerForHalfASecond) {
    Build({"ELMA"});
    Click("answerField");
    Type("ARMUT");
    EXPECT_EQ(slot->AnswerText(), "ARMUT");
    Click("answerButton");
    EXPECT_FALSE(slot->wordAccepted());
    EXPECT_EQ(slot->AnswerText(), "");
    EXPECT_TRUE(Shown(widgets.imageWrongObj));
    EXPECT_EQ(board->currentState(), Board::BoardState::wait) << "a wrong answer changes nothing else";
    // Three frames before the half second is up the marker must still show; four more frames end
    // one past it.
    RunFor(0.5f - 3 * testsupport::kFrame);
    EXPECT_TRUE(Shown(widgets.imageWrongObj));
    RunFor(4 * testsupport::kFrame);
    EXPECT_FALSE(Shown(widgets.imageWrongObj));

    // Still in the game: the field kept the keyboard, and Enter submits too.
    Type("elma");
    PressEnter();
    EXPECT_TRUE(slot->wordAccepted());
    EXPECT_TRUE(board->HasHold(InputHold::NotStarted)) << "the word leaves the board's holds to their owners";
    EXPECT_FALSE(widgets.answerField->interactable) << "typing after the word was accepted";
}

TEST_F(WordSceneTest, AQuickSecondWrongAnswerKeepsItsFullHalfSecond) {
    Build({"ELMA"});
    slot->SetAnswerText("X");
    slot->SubmitAnswer();
    // Trace: the second answer comes at 0.3 s, so its marker is due to go at 0.8 s. At 0.7 s the
    // first answer's half second is over, yet the marker must still be there; at 0.9 s it must be
    // gone.
    RunFor(0.3f);
    slot->SetAnswerText("Y");
    slot->SubmitAnswer();
    RunFor(0.4f);
    EXPECT_TRUE(Shown(widgets.imageWrongObj)) << "the first answer's timer hid the second's marker";
    RunFor(0.2f);
    EXPECT_FALSE(Shown(widgets.imageWrongObj));
}

// One answer as the player types it, with the word and language it is held against and whether it
// must be accepted.
struct AnswerCase {
    const char* word;
    WordLanguage language;
    const char* typed;
    bool accepted;
};

// Uses WithParamInterface because the scene fixture already derives from the test base class;
// TestWithParam would bring in a second one.
class AnswerCheckTest : public WordSceneTest, public ::testing::WithParamInterface<AnswerCase> {};

// Goes through the click, the typing and the button, so the field's capitals and the slot's
// comparison are tested together.
TEST_P(AnswerCheckTest, TypedTextMeetsTheListsCapitals) {
    const AnswerCase& c = GetParam();
    Build({c.word}, c.language);
    Click("answerField");
    Type(c.typed);
    Click("answerButton");
    EXPECT_EQ(slot->wordAccepted(), c.accepted) << "typed \"" << c.typed << "\" for " << c.word;
}

// In Turkish i becomes İ and ı becomes I, so "kitap" matches KİTAP while "KITAP" and "kıtap" do
// not. Spaces around the word are dropped, but one inside it makes the answer wrong, as do missing
// accents or a letter too few or too many.
INSTANTIATE_TEST_SUITE_P(Cases, AnswerCheckTest,
                         ::testing::Values(AnswerCase{"ELMA", WordLanguage::English, "ELMA", true},
                                           AnswerCase{"ELMA", WordLanguage::English, "elma", true},
                                           AnswerCase{"ELMA", WordLanguage::English, " Elma ", true},
                                           AnswerCase{"ELMA", WordLanguage::English, "ELM", false},
                                           AnswerCase{"ELMA", WordLanguage::English, "ELMAS", false},
                                           AnswerCase{"ELMA", WordLanguage::English, "EL MA", false},
                                           AnswerCase{"KİTAP", WordLanguage::Turkish, "kitap", true},
                                           AnswerCase{"KİTAP", WordLanguage::Turkish, "KİTAP", true},
                                           AnswerCase{"KİTAP", WordLanguage::Turkish, "KITAP", false},
                                           AnswerCase{"KİTAP", WordLanguage::Turkish, "kıtap", false},
                                           AnswerCase{"ILIK", WordLanguage::Turkish, "ılık", true},
                                           AnswerCase{"ILIK", WordLanguage::Turkish, "ILIK", true},
                                           AnswerCase{"ILIK", WordLanguage::Turkish, "ilik", false},
                                           AnswerCase{"ÇİÇEK", WordLanguage::Turkish, "çiçek", true},
                                           AnswerCase{"BIÇAK", WordLanguage::Turkish, "bıçak", true},
                                           AnswerCase{"BIÇAK", WordLanguage::Turkish, "biçak", false},
                                           AnswerCase{"ŞİMŞEK", WordLanguage::Turkish, " şİmŞek  ", true},
                                           AnswerCase{"SÖĞÜT", WordLanguage::Turkish, "SOGUT", false},
                                           // English has one i: its list words never hold a dotted capital.
                                           AnswerCase{"PINK", WordLanguage::English, "pink", true}));

TEST_F(WordSceneTest, TheAnswerCommandsSubmitThroughTheField) {
    Build({"BOĞA"}, WordLanguage::Turkish);
    slot->SetAnswerText("boğ");
    // One letter short, so it is refused; the refusal does not keep the next command from
    // succeeding.
    EXPECT_FALSE(slot->SubmitAnswer());
    // Needs no typed text: it puts the hidden word into the field itself and submits that.
    EXPECT_TRUE(slot->SubmitHiddenWord());
    EXPECT_EQ(slot->AnswerText(), "BOĞA");
    EXPECT_TRUE(slot->wordAccepted());
}

// ---- the dump -----------------------------------------------------------------------------------------

TEST_F(WordSceneTest, DumpsTheWordKey) {
    Build({"ÇİÇEK"}, WordLanguage::Turkish);
    // The gem stays on the board, as the release below is made without one. The dump must
    // therefore show one active gem and, separately, one open letter.
    Put(GemType::word, {1, 3});
    slot->OpenALetter(nullptr, 1.1f);
    RunFor(1.3f);
    Click("answerField");
    Type("çi");
    nlohmann::json dump;
    slot->DumpState(dump);
    EXPECT_EQ(dump["word"]["question"], "ÇİÇEK");
    EXPECT_EQ(dump["word"]["answerLength"], 5);
    EXPECT_EQ(dump["word"]["activeWordGemsCount"], 1);
    EXPECT_EQ(dump["word"]["open"], 1);
    // The dump gives the field's text as shown, already in capitals, not the keys that were typed.
    EXPECT_EQ(dump["word"]["input"], "Çİ");
}

// ---- the round's flags --------------------------------------------------------------------------------

#include "game/pieces/PlayerManager.h"
#include "game/round/RoundManager.h"
#include "tests/support/RoundManagerTestAccess.h"

namespace {

// The round controller takes part only through its operations; its own steps stay off.
RoundManager* AddRound(engine::Scene& scene, Board* board, WordSlot* slot) {
    auto* player = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    auto* round = scene.Create("RoundManager")->AddComponent<RoundManager>(*board, *player);
    round->SetEnabled(false);
    // Links the slot to the round. The earlier tests leave this out, so there an accepted word
    // raises no round flags.
    slot->round = round;
    return round;
}

}  // namespace

TEST_F(WordSceneTest, AnAcceptedWordRaisesTheRoundsCompletionFlagsOnce) {
    Build({"ELMA"});
    RoundManager* realRound = AddRound(*scene, board, slot);
    slot->SetAnswerText("elma");
    EXPECT_TRUE(slot->SubmitAnswer());
    EXPECT_TRUE(realRound->isLevelCompleted);
    EXPECT_TRUE(realRound->isEndingLevel);
    // Cleared by hand so that a second raise would be visible; isLevelCompleted stays set and
    // could not show it.
    RoundManagerTestAccess::ClearEndingLevel(*realRound);  // the round has shown its panel
    // Submitting again still reports success, since the word is accepted, but it must leave the
    // round's flags alone.
    EXPECT_TRUE(slot->SubmitHiddenWord());
    EXPECT_FALSE(realRound->isEndingLevel) << "a second acceptance would end the level twice";
}

TEST_F(WordSceneTest, AfterTheTimeOutAnswersWaitForExtraTime) {
    Build({"AY"});
    RoundManager* realRound = AddRound(*scene, board, slot);
    // AY has two letters, so these two releases open the whole word and start the fill, due 2.1 s
    // later.
    slot->OpenALetter(nullptr, Gem::kHintLetterDelay);
    slot->OpenALetter(nullptr, Gem::kHintLetterDelay);
    RoundManagerTestAccess::SetGameOver(*realRound, true);
    slot->SetAnswerText("AY");
    // The text is right, but while the round is over it is refused without being judged.
    EXPECT_FALSE(slot->SubmitAnswer());
    EXPECT_FALSE(Shown(widgets.imageWrongObj)) << "a time-out is not a wrong answer";
    // Runs past the moment the fill was due, which must pass without completing the level.
    RunFor(3.f);
    EXPECT_FALSE(realRound->isLevelCompleted) << "the fill completed a lost level";
    RoundManagerTestAccess::SetGameOver(*realRound, false);  // the extra-time reward
    // One frame is enough: the fill was held back, not dropped, and completes the word as soon as
    // the game-over flag is gone.
    Frame();
    EXPECT_TRUE(realRound->isLevelCompleted);
    EXPECT_TRUE(board->HasHold(InputHold::NotStarted)) << "the word leaves the board's holds to their owners";
}

// ---- the end of a round tells the word ----------------------------------------------------------

TEST_F(WordSceneTest, TheTimeOutShowsTheWordAndExtraTimeClosesWhatItShowed) {
    Build({"KEDİ"}, WordLanguage::Turkish);
    RoundManager* realRound = AddRound(*scene, board, slot);
    slot->OpenALetter(nullptr, Gem::kHintLetterDelay);
    // Longer than the hint's 1.1 s, so one letter is fully open before the time runs out.
    RunFor(1.5f);
    const Letters oneOpen = ShownLetters();
    ASSERT_EQ(std::count(oneOpen.begin(), oneOpen.end(), "_"), 3);

    RoundManagerTestAccess::SetGameOver(*realRound, true);
    // Nothing tells the slot about the time-out: it sees the round's flag in its own step, so a
    // frame has to pass after each change of it.
    Frame();
    EXPECT_TRUE(slot->revealed());
    // Three slots are still closed, so time for four letters covers the reveal with one to spare.
    RunFor(4 * (WordSlot::kLetterAfterAnim + WordSlot::kRevealStep));
    EXPECT_EQ(ShownLetters(), (Letters{"K", "E", "D", "İ"}));
    // The reveal shows these letters without taking them off the list, which is what lets extra
    // time close them again.
    EXPECT_EQ(slot->notOpen.size(), 3u) << "the reveal took letters the word gems still have to open";

    RoundManagerTestAccess::SetGameOver(*realRound, false);  // the extra-time reward
    Frame();
    EXPECT_EQ(ShownLetters(), oneOpen) << "the round goes on as it was";
    EXPECT_FALSE(slot->revealed());
    for (const engine::SceneObject* s : slot->slots()) {
        // Skips the slot opened before the time-out, as it has to stay open.
        if (std::find(slot->notOpen.begin(), slot->notOpen.end(), s) == slot->notOpen.end()) continue;
        EXPECT_TRUE(Shown(s->FindChild("closedMark"))) << "a closed slot lost its closed face";
    }
    // Letters can still be released after the reveal was undone: the next one opens a second slot
    // as usual.
    slot->OpenALetter(nullptr, Gem::kHintLetterDelay);
    RunFor(1.5f);
    const Letters twoOpen = ShownLetters();
    EXPECT_EQ(std::count(twoOpen.begin(), twoOpen.end(), "_"), 2);
}

TEST_F(WordSceneTest, AnAcceptedGuessFillsTheLettersStillClosed) {
    Build({"ELMA"});
    AddRound(*scene, board, slot);
    slot->OpenALetter(nullptr, Gem::kHintLetterDelay);
    slot->OpenALetter(nullptr, 5.f);  // still in flight when the guess lands: it opens by itself
    // One letter is open by now, one is still on its way until 5 s, and two were never released.
    // Those two are what the accepted guess has to reveal.
    RunFor(1.5f);
    Click("answerField");
    Type("elma");
    PressEnter();
    ASSERT_TRUE(slot->wordAccepted());
    // Time for two letters and a frame over, which ends well before the letter in flight is due.
    RunFor(2 * (WordSlot::kLetterAfterAnim + WordSlot::kRevealStep) + testsupport::kFrame);
    const Letters shown = ShownLetters();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "_"), 1) << "only the letter in flight waits for its gem";
    // Takes the clock past 5.5 s, so the letter released with a delay of 5 s has opened too.
    RunFor(4.f);
    EXPECT_EQ(ShownLetters(), (Letters{"E", "L", "M", "A"}));
    nlohmann::json dump;
    slot->DumpState(dump);
    // Letters shown by the reveal count as open in the dump, the same as those opened by a
    // release.
    EXPECT_EQ(dump["word"]["open"], 4);
    EXPECT_EQ(dump["word"]["revealed"], true);
}
