#include "game/menus/Store.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ads/Analytics.h"
#include "game/round/NumberConvert.h"
#include "game/round/SfxManager.h"

namespace {
void SetText(engine::UIText* label, const std::string& text) {
    if (label) label->text = text;
}
void SetInteractable(engine::UIButton* button, bool on) {
    if (button) button->interactable = on;
}
} // namespace

void Store::Start() { CheckTexts(); }

// Every opening counts the balance up from 0 again, so the player sees it arrive.
void Store::OnEnable() {
    displayScore = 0.f;
    CheckTexts();
}

void Store::Update() {
    CheckButtons();
    DiamondUpdate();
}

void Store::CheckTexts() {
    SetText(bombText, std::to_string(engine::Prefs::GetInt("Bomb")));
    SetText(fireworkText, std::to_string(engine::Prefs::GetInt("Firework")));
    SetText(lollipopText, std::to_string(engine::Prefs::GetInt("Lollipop")));
    SetText(hintText, std::to_string(engine::Prefs::GetInt("Hint")));
}

void Store::CheckButtons() {
    diamondCount = engine::Prefs::GetInt("Diamond");
    SetInteractable(buyButtonBomb, diamondCount >= kBombPrice);
    SetInteractable(buyButtonFirework, diamondCount >= kFireworkPrice);
    SetInteractable(buyButtonLollipop, diamondCount >= kLollipopPrice);
    SetInteractable(buyButtonHint, diamondCount >= kHintPrice);
}

void Store::DiamondUpdate() {
    const float t = std::clamp(engine::Time::deltaTime * kGlideRate, 0.f, 1.f);
    displayScore += (float(engine::Prefs::GetInt("Diamond")) - displayScore) * t;
    SetText(diamondText, NumberConvert::FormatK(displayScore));
}

void Store::BuyBomb() { Buy("Bomb", kBombPrice); }
void Store::BuyFirework() { Buy("Firework", kFireworkPrice); }
void Store::BuyLollipop() { Buy("Lollipop", kLollipopPrice); }
void Store::BuyHint() { Buy("Hint", kHintPrice); }

void Store::Buy(const std::string& savedKey, int price) {
    PlayButtonClicked();
    engine::Prefs::SetInt(savedKey, engine::Prefs::GetInt(savedKey) + 1);
    engine::Prefs::SetInt("Diamond", engine::Prefs::GetInt("Diamond") - price);
    analytics::Purchase(savedKey, price);
    CheckTexts();
}

void Store::PlayButtonClicked() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
}
