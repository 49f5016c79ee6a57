/*
 * Puts a yes-or-no question on the screen and runs one stored action if the answer is yes. Ask
 * fills the texts, keeps the action in `onYes_` and shows the dialog; Yes and No both close it and
 * leave `onYes_` empty. In a scene without a screen stack the dialog object is simply switched on
 * and off. AskToQuit puts the engine's quit request behind such a question.
 */
#include "game/menus/ConfirmDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIText.h"
#include "game/data/UiText.h"
#include "game/sound/SfxManager.h"

void ConfirmDialog::Ask(const std::string& titleKey, const std::string& questionKey, const std::string& yesKey,
                        const std::string& noKey, std::function<void()> onYes) {
    if (!confirmDialog) return;
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
    onYes_ = std::move(onYes);
    if (titleText) titleText->text = uitext::Get(titleKey);
    if (questionText) questionText->text = uitext::Get(questionKey);
    if (yesText) yesText->text = uitext::Get(yesKey);
    if (noText) noText->text = uitext::Get(noKey);
    // Modal, and the back key takes the same way out as the "no" button.
    if (auto* stack = engine::ScreenStack::Of(scene()))
        stack->Push(*confirmDialog, {true, [this] { No(); }});
    else
        confirmDialog->SetActive(true);
}

bool ConfirmDialog::shown() const { return confirmDialog && confirmDialog->activeSelf(); }

void ConfirmDialog::Yes() {
    if (!shown()) return;
    // Taken out and cleared before the dialog closes, so `run` may call Ask again without this
    // call wiping the new action or panel.
    auto run = std::move(onYes_);
    onYes_ = nullptr;
    if (auto* stack = engine::ScreenStack::Of(scene()))
        stack->Pop(*confirmDialog);
    else
        confirmDialog->SetActive(false);
    if (run) run();
}

void ConfirmDialog::No() {
    if (!shown()) return;
    if (SfxManager::instance) SfxManager::instance->PlayButtonBackClicked();
    onYes_ = nullptr;
    if (auto* stack = engine::ScreenStack::Of(scene()))
        stack->Pop(*confirmDialog);
    else
        confirmDialog->SetActive(false);
}

void ConfirmDialog::DumpState(nlohmann::json& dump) const { dump["confirm"] = {{"shown", shown()}}; }

void AskToQuit(ConfirmDialog* dialog) {
    auto quit = [] {
        engine::Log::Info("quit confirmed");
        engine::Services::quitRequested = true;
    };
    // With no dialog to ask through, the quit request is made at once.
    if (!dialog) return quit();
    dialog->Ask("confirm.quitTitle", "confirm.quitText", "confirm.yes", "confirm.no", quit);
}
