/*
 * Runs the main menu: it fills the texts from saved data, swaps panels in front of the main one,
 * switches language and loads the level map. Start prepares the language before any text depends
 * on it, then shows the diamonds and the summed scores. The sub-panels share one open and close
 * pair, which uses the scene's screen stack when there is one and plain activation otherwise.
 * Loading runs as a routine that polls the operation each frame and moves the bar. A separate
 * small component picks the background.
 */
#include "game/menus/Menu.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ads/AdMediation.h"
#include "game/data/UiText.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/LocalizedText.h"
#include "game/numbers/NumberConvert.h"
#include "game/save/Wallet.h"
#include "game/sound/SfxManager.h"

namespace {
void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void Menu::Awake() {
    if (engine::Time::timeScale != 1.f) engine::Time::timeScale = 1.f;
}

void Menu::Start() {
    AdMediation::Initialize();
    // Must precede LanguageCheck, which does nothing unless the saved value is En or Tr.
    if (!engine::Prefs::HasKey("Language")) engine::Prefs::SetString("Language", "En");
    LanguageCheck();
    if (SfxManager::instance) SfxManager::instance->PlayGameStart();
    RefreshDiamondText();
    // Summed wide so that many large saved scores cannot wrap round; shown through FormatK.
    long long total = 0;
    // Score keys are 0-based, so the first level is "0_Score"; levels without a saved score add
    // nothing.
    for (int i = 0; i < worldLevelCount; ++i) {
        const std::string key = std::to_string(i) + "_Score";
        if (engine::Prefs::HasKey(key)) total += engine::Prefs::GetInt(key);
    }
    // Brought back into int range before the cast: a sum of 3000000000 becomes 2147483647.
    scoreCount = int(std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (textTotalScore) textTotalScore->text = NumberConvert::FormatK(float(scoreCount));
}

void Menu::LanguageCheck() {
    const std::string language = engine::Prefs::GetString("Language");
    if (language != "En" && language != "Tr") return;
    Show(languageEn, language == "En");
    Show(languageTr, language == "Tr");
    if (howtoPlayText) howtoPlayText->text = uitext::GetIn(language, "menu.howToPlay");
}

void Menu::LanguageChange() {
    const std::string language = engine::Prefs::GetString("Language");
    if (language == "En")
        engine::Prefs::SetString("Language", "Tr");
    else if (language == "Tr")
        engine::Prefs::SetString("Language", "En");
    else
        return;  // a language this menu does not know is left as the player's data has it
    // The new language is already saved here, so the reloaded tables and LanguageCheck below both
    // work from the new choice.
    LocalizedText::LanguageChanged();
    LanguageCheck();
}

void Menu::StartGame() {
    if (loading_) return;  // a second press while the first load runs
    StartRoutine(LoadSceneAsync(levelToLoad));
}

engine::Routine Menu::LoadSceneAsync(std::string sceneName) {
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) co_return;
    auto op = eng->LoadSceneAsync(sceneName);
    // Set only once the operation exists, so the early return above does not leave StartGame
    // blocked.
    loading_ = true;
    ShowLoadingOverlay(scene(), loadingScreen);
    // Both flags end the wait; testing isDone alone could keep the routine looping after a failed
    // load.
    while (!op->isDone && !op->failed) {
        if (loadingBarFill) loadingBarFill->fillAmount = LoadingScreen::BarFill(op->progress);
        co_await engine::NextFrame{};
    }
    // Only a load that could not even start leaves this scene standing: give it back.
    loading_ = false;
    if (op->failed) HideLoadingOverlay(scene(), loadingScreen);
}

// The close member is what the stack runs for the back key, so leaving that way gives the same
// sound and balance refresh as the panel's own close method.
void Menu::OpenPanel(engine::SceneObject* panel, void (Menu::*close)()) {
    Show(mainPanel, false);
    if (!panel) return;
    if (auto* stack = engine::ScreenStack::Of(scene()))
        stack->Push(*panel, {true, [this, close] { (this->*close)(); }});
    else
        panel->SetActive(true);
}

// Undoes OpenPanel and must choose the same way between stack and plain activation, or a pushed
// panel would stay on the stack.
void Menu::ClosePanel(engine::SceneObject* panel) {
    Show(mainPanel, true);
    if (!panel) return;
    if (auto* stack = engine::ScreenStack::Of(scene()))
        stack->Pop(*panel);
    else
        panel->SetActive(false);
}

void Menu::OpenStore() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
    OpenPanel(storePanel, &Menu::CloseStore);
}

void Menu::CloseStore() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonBackClicked();
    ClosePanel(storePanel);
    // Purchases made in the store may have spent diamonds, and this label is not updated each
    // frame.
    RefreshDiamondText();
}

void Menu::OpenRewards() { OpenPanel(rewardsPanel, &Menu::CloseRewards); }

void Menu::CloseRewards() {
    ClosePanel(rewardsPanel);
    RefreshDiamondText();
}

void Menu::HowtoPanelOpen() {
    OpenPanel(howToPanel, &Menu::CloseHowToPanel);
    // Any other saved language leaves both pages as they were.
    const std::string language = engine::Prefs::GetString("Language");
    if (language == "En") {
        Show(howToEn, true);
        Show(howToTr, false);
    } else if (language == "Tr") {
        Show(howToEn, false);
        Show(howToTr, true);
    }
}

void Menu::CloseHowToPanel() { ClosePanel(howToPanel); }

// Only raises a flag; the method itself ends nothing.
void Menu::ExitGame() { engine::Services::quitRequested = true; }

void Menu::RefreshDiamondText() {
    if (textDiamond) textDiamond->text = NumberConvert::FormatK(float(Wallet::Get(Wallet::Balance::Diamond)));
}

void Menu::DumpState(nlohmann::json& dump) const {
    dump["menu"]["scoreCount"] = scoreCount;
    dump["menu"]["levelToLoad"] = levelToLoad;
}

void BgChange::Image_Change() {
    // Kept even when there is no image to paint. Values other than 0 and 1 show the third sprite.
    picked = engine::Random::Range(0, 3);
    if (!bgImage) return;
    bgImage->sprite = picked == 0 ? spriteOne : picked == 1 ? spriteTwo : spriteThree;
}
