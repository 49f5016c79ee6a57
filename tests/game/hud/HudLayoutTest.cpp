// The HUD and its panels on screens of every shape, the names the scripts use, and the looks
// that answer a press or show a disabled button.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/HudLooks.h"
#include "tests/game/round/RoundFlowFixture.h"

namespace roundflow {
namespace {

using Layout = RoundFlowTest;

bool Inside(const engine::Rect& r, engine::Vec2 screen) {
    constexpr float slack = 1.f;
    return r.x >= -slack && r.y >= -slack && r.x + r.w <= screen.x + slack && r.y + r.h <= screen.y + slack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

engine::Rect ScreenRectOf(const engine::SceneObject& o) {
    return o.GetComponent<engine::RectTransform>()->ScreenRect();
}

// clang-format off
const engine::Vec2 kScreens[] = {
    {1080.f, 1920.f},  // the reference phone
    {1080.f, 2400.f},  // a tall phone, 9:20
    {1080.f, 2640.f},  // a taller one, 9:22
    {720.f, 1280.f},   // a small one
    {2560.f, 1080.f},  // an ultra-wide desktop window
    {1920.f, 1080.f},  // a desktop window
    {1000.f, 1000.f},  // square
};
// clang-format on

// Every shown piece of every panel lies on the screen, whatever its shape: the store too, whose
// card, Hint row and balance once ran off short, wide and very tall windows.
TEST_F(Layout, EveryPanelFitsOnTallAndWideScreens) {
    const char* panels[] = {"startGamePanel", "roundCompleted", "roundOverScreen",
                            "pausePanel",     "adsRewardPanel", "storePanel"};
    for (engine::Vec2 screen : kScreens) {
        for (const char* panel : panels) {
            SCOPED_TRACE(std::string(panel) + " on " + std::to_string(int(screen.x)) + " x " +
                         std::to_string(int(screen.y)));
            Build({60.f});
            if (std::string(panel) != "startGamePanel") {
                parts.hud.startGamePanel->SetActive(false);
                parts.hud.particleGo->SetActive(false);
                parts.scene->FindIncludingInactive(panel)->SetActive(true);
            }
            for (int i = 0; i < 60; ++i) Frame(kDt, screen);  // past the pop-in
            int checked = 0;
            for (const engine::UiNode& node : engine::CollectUiNodes(*parts.scene)) {
                if (!node.object->IsDescendantOf(parts.scene->Find(panel)) && node.object != parts.scene->Find(panel))
                    continue;
                ++checked;
                EXPECT_TRUE(Inside(engine::ScreenBounds(node.frame, node.rect), screen)) << node.object->name();
            }
            EXPECT_GT(checked, 3);
        }
    }
}

TEST_F(Layout, HudControlsNeverOverlapEachOther) {
    for (engine::Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        Build({60.f});
        parts.hud.startGamePanel->SetActive(false);
        Frames(2);
        Frame(kDt, screen);
        const HudWidgets& h = parts.hud;
        const std::vector<const engine::SceneObject*> pieces{
            &h.pauseButton->object(),         h.levelText->object().parent(),
            h.timeText->object().parent(),    h.diamondTextTotal->object().parent(),
            &h.storeButton->object(),         &h.shuffleButton->object(),
            h.diamondText->object().parent(), parts.hud.jokers.row};
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(Inside(ScreenRectOf(*pieces[i]), screen)) << i;
            for (size_t k = i + 1; k < pieces.size(); ++k)
                EXPECT_FALSE(Overlap(ScreenRectOf(*pieces[i]), ScreenRectOf(*pieces[k]))) << i << " and " << k;
        }
    }
}

// The diamond offer is a small card: its amount and its button sit side by side on the window
// picture's face, clear of the shadow and border round its edge.
TEST_F(Layout, OfferCardKeepsItsPartsApartAndOnItsFace) {
    constexpr float kEdge = 14.f;  // the window picture's shadow and border at half size, canvas units
    for (engine::Vec2 screen : {engine::Vec2{1080.f, 1920.f}, engine::Vec2{1920.f, 1080.f}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        Build({60.f});
        parts.hud.adsRewardPanel->SetActive(true);
        for (int i = 0; i < 60; ++i) Frame(kDt, screen);
        const auto* card = parts.hud.adsRewardPanel->GetComponent<engine::RectTransform>();
        const engine::Rect outer = card->ScreenRect();
        const float edge = kEdge * outer.w / card->rect().w;
        const engine::Rect face{outer.x + edge, outer.y + edge, outer.w - 2.f * edge, outer.h - 2.f * edge};
        EXPECT_FALSE(Overlap(ScreenRectOf(parts.hud.adsRewardText->object()),
                             ScreenRectOf(parts.hud.adsrewardButton->object())));
        for (const engine::UiNode& node : engine::CollectUiNodes(*parts.scene)) {
            if (node.object->parent() != parts.hud.adsRewardPanel) continue;
            const engine::Rect r = engine::ScreenBounds(node.frame, node.rect);
            EXPECT_TRUE(r.x >= face.x && r.y >= face.y && r.x + r.w <= face.x + face.w && r.y + r.h <= face.y + face.h)
                << node.object->name();
        }
    }
}

// The names the scenario scripts address, straight from the state dump.
TEST_F(Layout, DumpCarriesTheScriptNames) {
    Build({60.f});
    nlohmann::json dump;
    engine::DumpUi(*parts.scene, dump);
    for (const char* text : {"timeText", "levelText", "levelTextStart", "levelTextCompleted", "levelTextOver",
                             "scoreText", "diamondTextTotal", "notCompletedAnswerText", "completedDiamondText",
                             "adsRewardText", "dinamitText", "handText"})
        EXPECT_TRUE(dump["ui"]["texts"].contains(text)) << text;
    for (const char* button :
         {"startButton", "pauseButton", "storeButton", "shuffleButton", "completedNextButton", "completedReplyButton",
          "roundOverReplyButton", "roundOverMainButton", "pauseContinueButton", "pauseExitButton", "pauseHomeButton",
          "pauseSoundCloseButton", "pauseSoundOpenButton", "adsrewardButton", "watchAdsforTimeButton", "watchAdsforx2"})
        EXPECT_TRUE(dump["ui"]["buttons"].contains(button)) << button;
    EXPECT_EQ(dump["ui"]["shown"], nlohmann::json::array({"startGamePanel"}));
    EXPECT_TRUE(Shown("Particles"));
}

TEST_F(Layout, PressedButtonWearsItsPressedTwin) {
    Build({60.f});
    auto* skin = parts.hud.startButton->object().GetComponent<ButtonSkin>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->image->sprite, GameArt().Picture("button_green"));
    auto at = engine::ControlCentre(*parts.scene, "startButton");
    ASSERT_TRUE(at);
    using T = engine::PlatformEvent::Type;
    testsupport::UiFrame(*parts.scene, kDt, {{T::PointerDown, *at, engine::Key::None, {}}});
    EXPECT_EQ(skin->image->sprite, GameArt().Picture("button_green_pressed"));
    EXPECT_LT(parts.hud.startButton->VisualScale(), 1.f);
}

// The last level's next button, the used extra-time offer: grey, and a press does nothing.
TEST_F(Layout, DisabledButtonWearsTheGreyPicture) {
    Build({60.f});
    StartRound();
    CompleteWith(30.f);
    auto* skin = parts.hud.completedNextButton->object().GetComponent<ButtonSkin>();
    EXPECT_FALSE(parts.hud.completedNextButton->interactable);
    EXPECT_EQ(skin->image->sprite, GameArt().Picture("button_disabled"));
    EXPECT_EQ(parts.hud.completedReplyButton->object().GetComponent<ButtonSkin>()->image->sprite,
              GameArt().Picture("button_blue"));
    const engine::UiTint look = parts.hud.completedNextButton->StateTint();
    EXPECT_FALSE(look.IsIdentity());
}

TEST_F(Layout, PanelsPopInEachTimeTheyAppear) {
    Build({60.f});
    ASSERT_TRUE(Click("startButton"));
    PressEscape();  // the game is paused: the pop still runs on real time
    auto* window = parts.hud.pauseContinueButton->object().parent()->GetComponent<PopInWindow>();
    ASSERT_NE(window, nullptr);
    RunFor(1.f);
    EXPECT_NEAR(window->object().localScale.x, 1.f, 1e-3);
    ASSERT_TRUE(Click("pauseContinueButton"));
    PressEscape();
    EXPECT_LT(window->object().localScale.x, 0.8f);
}

TEST_F(Layout, WindowShrinksToFitButNeverGrows) {
    PopInWindow w;
    w.designSize = {800.f, 1000.f};
    w.margin = {0.f, 0.f};
    EXPECT_FLOAT_EQ(w.FitScale({1080.f, 1920.f}), 1.f);
    EXPECT_FLOAT_EQ(w.FitScale({400.f, 1920.f}), 0.5f);
    EXPECT_FLOAT_EQ(w.FitScale({2000.f, 500.f}), 0.5f);
    EXPECT_FLOAT_EQ(w.PopScale(0.f), 0.7f);
    EXPECT_FLOAT_EQ(w.PopScale(w.duration), 1.f);
    EXPECT_GT(w.PopScale(w.duration * 0.7f), 1.f);  // the overshoot
}

}  // namespace
}  // namespace roundflow
