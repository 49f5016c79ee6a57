#include "game/pieces/PlayerManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"

#include "engine/ui/UIText.h"
#include "game/round/UIManager.h"

namespace {
template <class Label>
void ShowCount(Label* label, int count) {
    if (label) label->text = std::to_string(count);
}
} // namespace

void PlayerManager::Awake() {
    firstDiamond = 0;
    JokerCounts();
}

void PlayerManager::Start() { ShowJokerCounts(); }

void PlayerManager::JokerCounts() {
    bombCount = engine::Prefs::GetInt("Bomb");
    bombLollipopCount = engine::Prefs::GetInt("Lollipop");
    hintCount = engine::Prefs::GetInt("Hint");
    fireworkCount = engine::Prefs::GetInt("Firework");
}

void PlayerManager::ShowJokerCounts() {
    if (!uIManager) return;
    ShowCount(uIManager->dinamitText, bombCount);
    ShowCount(uIManager->lollipopText, bombLollipopCount);
    ShowCount(uIManager->handText, hintCount);
    ShowCount(uIManager->fireworkText, fireworkCount);
}

void PlayerManager::DumpState(nlohmann::json& dump) const {
    auto& p = dump["player"];
    p["bombCount"] = bombCount;
    p["bombLollipopCount"] = bombLollipopCount;
    p["hintCount"] = hintCount;
    p["fireworkCount"] = fireworkCount;
    p["firstDiamond"] = firstDiamond;
}
