// The HUD's controls: pause and continue, the back key, sound, jokers, the store, the diamond
// offer and the interstitial pacing.
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/numbers/NumberConvert.h"
#include "tests/game/round/RoundFlowFixture.h"

namespace roundflow {
namespace {

using Hud = RoundFlowTest;

TEST_F(Hud, FirstActivationWritesTheLevelTextsAndTheDiamondTotal) {
    engine::Prefs::SetInt("Diamond", 12345);
    Build({60.f, 60.f, 60.f, 60.f}, 3);
    EXPECT_EQ(parts.hud.levelText->text, "4");
    EXPECT_EQ(parts.hud.levelTextStart->text, "Level 4");
    EXPECT_EQ(parts.hud.diamondTextTotal->text, "12.3K");
    EXPECT_FALSE(parts.hud.winScore1->object().activeSelf());
    EXPECT_EQ(parts.hud.jokers.dinamitText->text, "2");  // a fresh installation's stock
    EXPECT_EQ(parts.hud.jokers.handText->text, "2");
    EXPECT_TRUE(Shown("startGamePanel"));
    EXPECT_EQ(board->currentState(), BoardState::wait);
}

// Every panel is a screen on the scene's stack while it is up; the top one alone takes the
// pointer and the keys, and a panel opened over another gives it back when it goes.
TEST_F(Hud, PanelsComeAndGoOnTheScreenStack) {
    using Names = std::vector<std::string>;
    Build({60.f});
    EXPECT_EQ(parts.screens->Names(), Names{"startGamePanel"});
    StartRound();
    EXPECT_EQ(parts.screens->Names(), Names{});
    ASSERT_TRUE(Click("storeButton"));
    EXPECT_EQ(parts.screens->Names(), Names{"storePanel"});
    PressEscape();  // the store's back key: the pause, over it
    EXPECT_EQ(parts.screens->Names(), (Names{"storePanel", "pausePanel"}));
    Click("storeCloseButton");
    EXPECT_TRUE(Shown("storePanel")) << "the store reacted under the pause";
    ASSERT_TRUE(Click("pauseContinueButton"));
    EXPECT_EQ(parts.screens->Names(), Names{"storePanel"});
    ASSERT_TRUE(Click("storeCloseButton"));
    EXPECT_EQ(parts.screens->Names(), Names{});
    CompleteWith(30.f);
    EXPECT_EQ(parts.screens->Names(), Names{"roundCompleted"});
}

// A focused answer field gives up the keyboard when a panel covers it, so nothing typed
// under the pause reaches it.
TEST_F(Hud, TheAnswerFieldLosesTheFocusUnderAPanel) {
    Build({60.f});
    StartRound();
    ASSERT_TRUE(Click("answerField"));
    ASSERT_TRUE(parts.wordUi.answerField->focused());
    ASSERT_TRUE(Click("pauseButton"));
    engine::PlatformEvent typed{engine::PlatformEvent::Type::Text, {}, engine::Key::None, "ab"};
    testsupport::UiFrame(*parts.scene, kDt, {typed});
    EXPECT_FALSE(parts.wordUi.answerField->focused());
    EXPECT_EQ(parts.wordUi.answerField->text(), "");
}

TEST_F(Hud, StartPanelCoversThePauseButton) {
    Build({60.f});
    ASSERT_TRUE(Click("pauseButton"));
    EXPECT_FALSE(Shown("pausePanel"));
    StartRound();
    ASSERT_TRUE(Click("pauseButton"));
    EXPECT_TRUE(Shown("pausePanel"));
}

// Continue gives the board back what the pause found, however the pause was reached.
TEST_F(Hud, ContinueResumesToTheStateThePauseFound) {
    struct Case {
        const char* name;
        std::function<void(Hud&)> before;
        BoardState expected;
    };
    // clang-format off
    const Case cases[] = {
        {"in a cascade",
         [](Hud& t) {
             t.StartRound();
             t.board->AddHold(InputHold::Cascade);
         },
         BoardState::wait},
        {"while playing", [](Hud& t) { t.StartRound(); }, BoardState::move},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({60.f});
        c.before(*this);
        PressEscape();  // the back key reaches the pause while the round is under way
        EXPECT_TRUE(Shown("pausePanel"));
        EXPECT_EQ(board->currentState(), BoardState::wait);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
        PressEscape();  // opening it again must not make `wait` the state to go back to
        ASSERT_TRUE(Click("pauseContinueButton"));
        EXPECT_FALSE(Shown("pausePanel"));
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
        EXPECT_EQ(board->currentState(), c.expected);
    }
}

// On the start panel the back key leaves for the level map: a pause opened there would put
// its exit button where Play was, one press from quitting a game never started.
TEST_F(Hud, BackKeyOnTheStartPanelGoesBackToTheLevelMapNotToThePause) {
    Build({60.f});
    engine::Log::TakeRecent();
    PressEscape();
    EXPECT_FALSE(Shown("pausePanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    // No engine runs here, so the loading overlay says what it was asked to load.
    bool toTheMap = false;
    for (const engine::LogLine& line : engine::Log::TakeRecent())
        toTheMap |= line.text.find("\"LevelMap\"") != std::string::npos;
    EXPECT_TRUE(toTheMap);
    RunFor(1.f);
    EXPECT_FLOAT_EQ(round->roundTime, 60.f) << "the clock never started";
}

// Over a result the back key does nothing: the panel's own buttons are the ways on, and its
// counters go on gliding to the score.
TEST_F(Hud, BackKeyOverAResultPanelDoesNothing) {
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "time's up");
        Build({completed ? 60.f : 1.f});
        StartRound();
        if (completed)
            CompleteWith(42.5f);
        else
            RunFor(1.5f);
        ASSERT_TRUE(Shown(completed ? "roundCompleted" : "roundOverScreen"));
        PressEscape();
        PressEscape();
        EXPECT_FALSE(Shown("pausePanel"));
        EXPECT_FALSE(engine::Services::quitRequested);
        EXPECT_TRUE(Shown(completed ? "roundCompleted" : "roundOverScreen"));
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
        if (completed) {
            RunFor(3.f);
            EXPECT_NEAR(round->displayScore, 114.2857f, 0.01f);
        }
    }
}

TEST_F(Hud, PauseHidesTheDiamondOffer) {
    RewardedReady(true);
    Build({200.f});
    StartRound();
    RunFor(UIManager::kFirstOfferAfter + 0.5f);
    ASSERT_TRUE(Shown("adsRewardPanel"));
    ASSERT_TRUE(Click("pauseButton"));
    EXPECT_FALSE(Shown("adsRewardPanel"));
}

TEST_F(Hud, SoundToggleSwapsTheGroupsAndClicksOncePerPress) {
    Build({60.f});
    StartRound();
    ASSERT_TRUE(Click("pauseButton"));
    EXPECT_TRUE(Shown("pauseClose"));
    EXPECT_FALSE(Shown("pauseOpen"));

    engine::SoundLog::Take();
    ASSERT_TRUE(Click("pauseSoundCloseButton"));
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 0);
    EXPECT_FALSE(Shown("pauseClose"));
    EXPECT_TRUE(Shown("pauseOpen"));
    EXPECT_EQ(Count(engine::SoundLog::Take(), "PlayButtonClicked"), 1);  // before the switch went off

    ASSERT_TRUE(Click("pauseSoundOpenButton"));
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
    EXPECT_TRUE(Shown("pauseClose"));
    EXPECT_EQ(Count(engine::SoundLog::Take(), "PlayButtonClicked"), 1);  // from the refreshed panel
    EXPECT_TRUE(Shown("pausePanel"));
}

TEST_F(Hud, SpentJokerIsSavedReloadedAndShown) {
    struct Spend {
        engine::Event* event;
        const char* key;
        std::function<engine::UIText*(const JokerButtonWidgets&)> label;
        std::function<int(const PlayerManager&)> count;
    };
    const Spend spends[] = {
        {&Board::DisBombCount, "Bomb", [](const JokerButtonWidgets& j) { return j.dinamitText; },
         [](const PlayerManager& p) { return p.bombCount; }},
        {&Board::DisFireWCount, "Firework", [](const JokerButtonWidgets& j) { return j.fireworkText; },
         [](const PlayerManager& p) { return p.fireworkCount; }},
        {&Board::DisHintCount, "Hint", [](const JokerButtonWidgets& j) { return j.handText; },
         [](const PlayerManager& p) { return p.hintCount; }},
        {&Board::DisLolCount, "Lollipop", [](const JokerButtonWidgets& j) { return j.lollipopText; },
         [](const PlayerManager& p) { return p.bombLollipopCount; }},
    };
    Build({60.f});
    for (const Spend& s : spends) {
        SCOPED_TRACE(s.key);
        ASSERT_EQ(engine::Prefs::GetInt(s.key), 2);  // a fresh installation's stock
        s.event->Raise();
        EXPECT_EQ(engine::Prefs::GetInt(s.key), 1);
        EXPECT_EQ(s.count(*player), 1);
        EXPECT_EQ(s.label(parts.hud.jokers)->text, "1");
    }
    // With nothing saved left the count stays at 0 instead of going below.
    engine::Prefs::SetInt("Bomb", 0);
    Board::DisBombCount.Raise();
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 0);
}

TEST_F(Hud, DestroyedHudNoLongerHearsJokerEvents) {
    Build({60.f});
    parts.scene.reset();
    Board::DisBombCount.Raise();
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 2);
}

TEST_F(Hud, StoreOpensWithoutPausingAndClosingShowsWhatWasBought) {
    Build({60.f});
    StartRound();
    ASSERT_TRUE(Click("storeButton"));
    EXPECT_TRUE(ui->isStoreOpen);
    EXPECT_TRUE(Shown("storePanel"));
    EXPECT_EQ(board->currentState(), BoardState::move);
    const float before = round->roundTime;
    RunFor(1.f);
    EXPECT_LT(round->roundTime, before);  // the clock keeps running behind the store

    engine::Prefs::SetInt("Bomb", 5);
    engine::Prefs::SetInt("Diamond", 4200);
    ASSERT_TRUE(Click("storeCloseButton"));
    EXPECT_FALSE(ui->isStoreOpen);
    EXPECT_FALSE(Shown("storePanel"));
    EXPECT_EQ(parts.hud.jokers.dinamitText->text, "5");
    EXPECT_EQ(player->bombCount, 5);
    EXPECT_EQ(parts.hud.diamondTextTotal->text, "4.2K");
}

// The store draws over the HUD but under the other panels: a pause or a result opened while it
// is up comes in front of it and takes the press.
TEST_F(Hud, PauseAndResultsComeInFrontOfTheStore) {
    Build({60.f});
    StartRound();
    ASSERT_TRUE(Click("storeButton"));
    PressEscape();
    ASSERT_TRUE(Click("pauseContinueButton"));
    EXPECT_FALSE(Shown("pausePanel"));
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();
    ASSERT_TRUE(Shown("storePanel"));
    engine::Log::TakeRecent();
    ASSERT_TRUE(Click("roundOverReplyButton"));
    bool replayAsked = false;  // no engine runs here, so the loading screen says what it was asked
    for (const auto& l : engine::Log::TakeRecent())
        replayAsked |= l.text.find("\"Game\" is not loaded") != std::string::npos;
    EXPECT_TRUE(replayAsked);
}

TEST_F(Hud, RoundDiamondCounterGlidesUpAndBackToZero) {
    Build({60.f});
    StartRound();
    player->firstDiamond = 50;
    Frame();
    EXPECT_GT(ui->displayScoreDiamond, 0.f);
    EXPECT_LT(ui->displayScoreDiamond, 50.f);
    RunFor(3.f);
    EXPECT_EQ(parts.hud.diamondText->text, "50");
    player->firstDiamond = 0;
    RunFor(3.f);
    EXPECT_EQ(parts.hud.diamondText->text, "0");
}

TEST_F(Hud, ShuffleWaitsForTheBoardToBeStill) {
    Build({60.f});
    StartRound();
    board->AddHold(InputHold::Cascade);
    engine::Log::TakeRecent();
    ASSERT_TRUE(Click("shuffleButton"));
    bool refused = false;
    for (const auto& l : engine::Log::TakeRecent()) refused |= l.text.find("no shuffle now") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_EQ(board->currentState(), BoardState::wait);
}

// ---- the timed diamond offer -------------------------------------------------------------------

TEST_F(Hud, DiamondOfferComesAt35SecondsStaysSevenAndReturnsEvery80) {
    RewardedReady(true);
    Build({300.f});
    StartRound();
    RunFor(UIManager::kFirstOfferAfter - 0.2f);
    EXPECT_FALSE(Shown("adsRewardPanel"));
    RunFor(0.4f);
    ASSERT_TRUE(Shown("adsRewardPanel"));
    EXPECT_GE(ui->rewardCur, 2500.f);
    EXPECT_LT(ui->rewardCur, 5000.f);
    EXPECT_EQ(ui->rewardCur, std::floor(ui->rewardCur));
    EXPECT_EQ(parts.hud.adsRewardText->text, NumberConvert::FormatK(ui->rewardCur));
    RunFor(UIManager::kOfferShownFor - 0.4f);
    EXPECT_TRUE(Shown("adsRewardPanel"));
    RunFor(0.4f);
    EXPECT_FALSE(Shown("adsRewardPanel"));
    RunFor(UIManager::kOfferEvery - UIManager::kOfferShownFor - 0.4f);
    EXPECT_FALSE(Shown("adsRewardPanel"));
    RunFor(0.4f);
    EXPECT_TRUE(Shown("adsRewardPanel"));
}

TEST_F(Hud, DiamondOfferPaysItsAmountOnce) {
    RewardedReady(true);
    Build({300.f});
    engine::Prefs::SetInt("Diamond", 1000);
    StartRound();
    RunFor(UIManager::kFirstOfferAfter + 0.1f);
    ASSERT_TRUE(Shown("adsRewardPanel"));
    const int reward = int(ui->rewardCur);
    ui->GetReward();
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 1000 + reward);
    EXPECT_FALSE(Shown("adsRewardPanel"));
    EXPECT_EQ(parts.hud.diamondTextTotal->text, NumberConvert::FormatK(float(1000 + reward)));
    ui->GetReward();
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 1000 + reward);
}

TEST_F(Hud, DiamondOfferNeverShowsInTheStoreAfterATimeOutAfterCompletionOrWithoutAVideo) {
    struct Case {
        const char* name;
        bool videoReady;
        std::function<void(Hud&)> enter;
    };
    // clang-format off
    const Case cases[] = {
        {"store open", true, [](Hud& t) { ASSERT_TRUE(t.Click("storeButton")); }},
        {"timed out", true, [](Hud& t) { RoundManagerTestAccess::SetTimeLeft(*t.round, 0.5f * kDt); }},
        {"completed", true, [](Hud& t) { t.CompleteWith(30.f); }},
        {"no video ready", false, [](Hud&) {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        RewardedReady(c.videoReady);
        Build({300.f});
        StartRound();
        c.enter(*this);
        RunFor(UIManager::kFirstOfferAfter + UIManager::kOfferEvery + 1.f);
        EXPECT_FALSE(Shown("adsRewardPanel"));
    }
}

TEST_F(Hud, ResultPanelsHideAShownOffer) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "completed" : "timed out");
        SetUp();
        RewardedReady(true);
        Build({300.f});
        StartRound();
        RunFor(UIManager::kFirstOfferAfter + 0.1f);
        ASSERT_TRUE(Shown("adsRewardPanel"));
        if (complete) {
            CompleteWith(100.f);
        } else {
            RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
            Frame();
        }
        EXPECT_FALSE(Shown("adsRewardPanel"));
    }
}

// The offers' buttons ask the ad facade for their type, and its payout comes back to the HUD.
TEST_F(Hud, RewardedButtonsRequestTheirTypeAndOnlyAWatchedVideoPays) {
    Build({60.f});
    engine::Prefs::SetInt("Diamond", 100);
    StartRound();
    player->firstDiamond = 10;
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();
    ASSERT_TRUE(Click("watchAdsforTimeButton"));
    EXPECT_EQ(parts.ads->_type, "time");
    parts.ads->VideoComplete(false);  // skipped: nothing
    EXPECT_TRUE(round->isGameOver);
    parts.ads->VideoComplete(true);
    EXPECT_FALSE(round->isGameOver);
    EXPECT_FLOAT_EQ(round->roundTime, 50.f);

    CompleteWith(20.f);
    ASSERT_TRUE(Click("watchAdsforx2"));
    EXPECT_EQ(parts.ads->_type, "x2");
    parts.ads->VideoComplete(true);
    EXPECT_TRUE(round->isx2);
    EXPECT_FALSE(parts.hud.watchAdsforx2->interactable);
}

// ---- interstitial pacing ----------------------------------------------------------------------

TEST_F(Hud, EveryFourthRoundStartShowsAnInterstitial) {
    struct Case {
        int savedCount;
        int expectedCount;
        bool shown;
    };
    for (const Case& c : {Case{0, 1, false}, Case{2, 3, false}, Case{3, 0, true}, Case{7, 0, true}}) {
        SCOPED_TRACE(c.savedCount);
        SetUp();
        engine::Prefs::SetInt("interstitialCount", c.savedCount);
        Build({60.f});
        StartRound();
        EXPECT_EQ(engine::Prefs::GetInt("interstitialCount"), c.expectedCount);
        EXPECT_EQ(parts.ads->interstitialsShown, c.shown ? 1 : 0);
    }
}

TEST_F(Hud, EightRoundStartsInARowShowTwoInterstitials) {
    int shown = 0;
    for (int start = 0; start < 8; ++start) {
        Build({60.f});
        StartRound();
        shown += parts.ads->interstitialsShown;
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(engine::Prefs::GetInt("interstitialCount"), 0);
}

}  // namespace
}  // namespace roundflow
