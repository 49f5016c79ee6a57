#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/words/TextRules.h"

namespace engine {
class InputField;
}
class Board;
class Gem;
class WordRound;
class Words;

// The hidden word of a level: draws it from the level's list, lays out one closed slot per
// letter under its own object (whose row layout puts them side by side), opens a random
// closed letter for each released word gem, checks the player's answer and fills the word
// in by itself once the last letter is out.
class WordSlot : public engine::Component {
public:
    // --- wired in the scene ---------------------------------------------------------------
    // One letter slot: a child named "TextWord" holding a UIText, and an Animator with the
    // opening state "slotAnim".
    engine::Template slotTemplate;
    engine::SceneObject* imageWrongObj = nullptr;  // shown for a moment after a wrong answer
    Words* words = nullptr;
    std::string question;
    std::vector<engine::SceneObject*> notOpen;  // slots whose letter has not been released yet
    engine::InputField* inputFieldAnswer = nullptr;
    Board* board = nullptr;
    // The round this word is played in: told when the word is accepted, asked whether the
    // countdown has run out. Wired with the scene.
    WordRound* round = nullptr;
    int activeWordGemsCount = 0;                   // word gems set up this round; the board stops at answerLength
    int answerLength = 0;                          // 16-bit text units of `question`; 0 until the word is drawn
    float fillTime = 0.f;                          // the delay of the most recently started letter opening
    engine::SceneObject* altWordEffect = nullptr;  // shown while the word fills itself in

    static constexpr float kLetterAfterAnim = 0.1f;  // the letter shows this long after the pop starts
    static constexpr float kWrongShowTime = 0.5f;
    static constexpr float kFillAfterLetter = 1.f;  // the fill waits the last delay plus this
    // Played on the slots' own object, when its Animator has it, as the row shakes its head.
    static constexpr const char* kWrongShakeState = "wrongShake";
    static constexpr const char* kSlotOpenState = "slotAnim";
    // Played on a slot, when its Animator has it, to close a letter shown only by the reveal.
    static constexpr const char* kSlotCloseState = "slotClose";
    // The letters the end of a round shows open one after another, this far apart.
    static constexpr float kRevealStep = 0.12f;
    // The word drawn when the list holds nothing a player could type.
    static constexpr const char* kFallbackWord = "WORD";
    // The field takes the word's letters and this many more: room for a stray space at either
    // end, none for a sentence running out of the box.
    static constexpr int kAnswerSlack = 3;
    // Over a tall board the row shrinks to leave this gap (world units) above the top cells,
    // but never below this fraction of its size.
    static constexpr float kRowGapAboveBoard = 0.05f;
    static constexpr float kSmallestRow = 0.6f;

    // --- engine steps ---------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& dump) const override;

    // --- drawing, opening, checking --------------------------------------------------------
    void FindWord();
    void OpenSlots();
    // Opens one closed letter at random for the releasing gem, `timeTo` seconds from now.
    void OpenALetter(Gem* currentGem, float timeTo);
    engine::Routine LetsOpenLetter(engine::SceneObject* openedSlot, float timeT);
    // Checks the field against the word; true when the word is (or already was) accepted.
    bool CheckAnswer();
    engine::Routine WrongAnswer();
    engine::Routine FillSlot();

    // --- the end of a round tells the word ---------------------------------------------------
    // Shows every letter still closed, one after another: at a time-out (the player learns the
    // word that got away) and at an accepted answer (the whole word stands in the slots). Only
    // the slots change: the letters the word gems have yet to open stay theirs to open.
    void RevealWord();
    // Closes what the reveal showed (extra time after a time-out: the round goes on as it was).
    void CloseRevealed();
    bool revealed() const { return !revealed_.empty(); }

    // --- for the submit control and the scenario commands ---------------------------------
    // What the submit button and the field's Enter run. An answer while the round is over
    // (the countdown ran out) is not checked, and neither is an empty one: a tap on the
    // button before typing is a slip, not a guess, so it gets no marker and no buzz.
    bool SubmitAnswer();
    // Bound to the field's edits: what the player types shows in the slots' capitals, by the
    // word's own alphabet, so "kaşık" reads KAŞIK and a wrongly dotted "kaşik" reads KAŞİK.
    void ShowAnswerInCapitals(const std::string& typed);
    // Writes the hidden word into the field and submits it (the `answer` command).
    bool SubmitHiddenWord();
    std::string AnswerText() const;
    void SetAnswerText(const std::string& text);

    // --- state for tests, the dump and the HUD ----------------------------------------------
    bool wordAccepted() const { return accepted_; }
    int OpenLetterCount() const;  // letters showing in their slots
    const std::vector<engine::SceneObject*>& slots() const { return slots_; }
    WordLanguage answerLanguage() const { return language_; }

private:
    void Accept();
    void ShowLetter(engine::SceneObject* slot, bool on) const;
    static engine::SceneObject* LetterOf(const engine::SceneObject* slot);
    engine::SceneObject* MakeSlot(const std::string& letter);
    void FitSlotsToRow();
    void KeepRowAboveBoard();
    void FollowRoundEnd();
    engine::Routine RevealCo(std::vector<engine::SceneObject*> slots);

    bool RoundIsOver() const;
    bool FieldCovered() const;
    static void PlayWrongAnswer();

    std::vector<engine::SceneObject*> slots_;
    float widthScale_ = 1.f;  // what the row's width allows; the board's top may ask for less
    std::string typed_;       // the answer when no field is wired (a scene without its UI)
    WordLanguage language_ = WordLanguage::English;
    bool accepted_ = false;
    RoutineId wrongRoutine_ = 0;
    // Slots the reveal has shown (or is about to), and whether the time-out has been seen.
    std::vector<engine::SceneObject*> revealed_;
    RoutineId revealRoutine_ = 0;
    bool sawTimeOut_ = false;
};
