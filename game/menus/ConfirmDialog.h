#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class UIText;
}

// A yes-or-no question on the scene's screen stack, over whatever panel asked it: "Quit?" with
// `confirmYesButton` and `confirmNoButton`. The back key and "no" close it and change nothing.
class ConfirmDialog : public engine::Component {
public:
    engine::SceneObject* confirmDialog = nullptr;
    engine::UIText* titleText = nullptr;
    engine::UIText* questionText = nullptr;
    engine::UIText* yesText = nullptr;
    engine::UIText* noText = nullptr;

    // Shows the question (keys of the text tables); `onYes` runs once if the player agrees.
    void Ask(const std::string& titleKey, const std::string& questionKey, const std::string& yesKey,
             const std::string& noKey, std::function<void()> onYes);
    void Yes();
    void No();
    bool shown() const;

    void DumpState(nlohmann::json& dump) const override;

private:
    std::function<void()> onYes_;
};

// Asks before quitting the game; quits (the engine's quit request) on "yes".
void AskToQuit(ConfirmDialog* dialog);
