#include "game/menus/Store.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ads/Analytics.h"
#include "game/numbers/Counter.h"
#include "game/numbers/NumberConvert.h"
#include "game/save/Wallet.h"
#include "game/sound/SfxManager.h"

namespace {
void SetText(engine::UIText* label, const std::string& text) {
    if (label) label->text = text;
}
void SetInteractable(engine::UIButton* button, bool on) {
    if (button) button->interactable = on;
}
}  // namespace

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
    SetText(bombText, std::to_string(Wallet::Get(Wallet::Balance::Bomb)));
    SetText(fireworkText, std::to_string(Wallet::Get(Wallet::Balance::Firework)));
    SetText(lollipopText, std::to_string(Wallet::Get(Wallet::Balance::Lollipop)));
    SetText(hintText, std::to_string(Wallet::Get(Wallet::Balance::Hint)));
}

void Store::CheckButtons() {
    diamondCount = Wallet::Get(Wallet::Balance::Diamond);
    SetInteractable(buyButtonBomb, diamondCount >= kBombPrice);
    SetInteractable(buyButtonFirework, diamondCount >= kFireworkPrice);
    SetInteractable(buyButtonLollipop, diamondCount >= kLollipopPrice);
    SetInteractable(buyButtonHint, diamondCount >= kHintPrice);
}

void Store::DiamondUpdate() {
    displayScore =
        counter::Glide(displayScore, float(Wallet::Get(Wallet::Balance::Diamond)), kGlideRate, engine::Time::deltaTime);
    // A count is whole while it glides too: "214", never "213.99988".
    SetText(diamondText, NumberConvert::FormatK(std::round(displayScore)));
}

void Store::BuyBomb() { Buy(Wallet::Balance::Bomb, kBombPrice); }
void Store::BuyFirework() { Buy(Wallet::Balance::Firework, kFireworkPrice); }
void Store::BuyLollipop() { Buy(Wallet::Balance::Lollipop, kLollipopPrice); }
void Store::BuyHint() { Buy(Wallet::Balance::Hint, kHintPrice); }

// Two presses in one frame both reach here with the button still enabled from the frame
// before; the wallet's own check lets only the purchases the balance covers through.
void Store::Buy(Wallet::Balance item, int price) {
    PlayButtonClicked();
    if (!Wallet::Buy(item, price)) {
        engine::Log::Info("Store: not enough diamonds for " + std::string(Wallet::SavedKey(item)));
        return;
    }
    analytics::Purchase(std::string(Wallet::SavedKey(item)), price);
    CheckTexts();
    CheckButtons();
}

void Store::PlayButtonClicked() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
}
