#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/save/Wallet.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

// The booster store: turns saved diamonds into saved jokers, one per press. It sits on the
// store panel itself, so showing the panel restarts its diamond counter from 0 and hiding it
// stops its per-frame work. The main menu and the game scene each hold one.
class Store : public engine::Component {
public:
    int diamondCount = 0;  // saved "Diamond" as read in the latest frame
    engine::UIButton* buyButtonBomb = nullptr;
    engine::UIButton* buyButtonFirework = nullptr;
    engine::UIButton* buyButtonLollipop = nullptr;
    engine::UIButton* buyButtonHint = nullptr;
    float displayScore = 0.f;  // the diamonds shown, gliding towards the saved balance
    engine::UIText* diamondText = nullptr;
    engine::UIText* bombText = nullptr;
    engine::UIText* fireworkText = nullptr;
    engine::UIText* lollipopText = nullptr;
    engine::UIText* hintText = nullptr;

    static constexpr int kBombPrice = 2000;
    static constexpr int kFireworkPrice = 3000;
    static constexpr int kLollipopPrice = 2500;
    static constexpr int kHintPrice = 4200;
    // How fast the diamond counter closes the gap: this share of it per second (clamped to all of it).
    static constexpr float kGlideRate = 15.f;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void CheckTexts();
    void CheckButtons();
    void DiamondUpdate();

    void BuyBomb();
    void BuyFirework();
    void BuyLollipop();
    void BuyHint();

private:
    void Buy(Wallet::Balance item, int price);
    void PlayButtonClicked();
};
