/*
 * Fills the terms and consent dialogs, puts them on the scene's screen stack and turns presses
 * into answers. WireControls binds the buttons once; after that ShowTerms or ShowConsent stores
 * what the handlers will use and pushes the dialog. Closing the terms runs the caller's callback,
 * while a consent answer is left in answers_ for the caller to read after the dialog has gone.
 * Whether a dialog is up is read from its scene object, not from a flag.
 */
#include "game/ads/PolicyDialogs.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ads/LinkOpener.h"
#include "game/sound/SfxManager.h"

namespace {
void SetText(engine::UIText* text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void PolicyDialogs::WireControls() {
    auto wire = [](engine::UIButton* button, std::function<void()> action) {
        // A control the scene does not have is simply left unbound.
        if (button) button->onClick.AddListener(std::move(action));
    };
    wire(termsCloseButton, [this] { CloseTerms(); });
    wire(termsOfServiceLink, [this] {
        Click();
        OpenInBrowser(termsUrl_);
    });
    wire(termsPrivacyLink, [this] {
        Click();
        OpenInBrowser(termsPrivacyUrl_);
    });
    wire(consentToggle, [this] { FlipToggle(); });
    wire(analyticsButton, [this] {
        Click();
        if (form_.button.onClick) form_.button.onClick();
    });
    // `row` is captured by value, so each button keeps its own index after the loop ends.
    for (int row = 0; row < kLinkRows; ++row) wire(linkButtons[row], [this, row] { OpenLink(row); });
    wire(consentCloseButton, [this] { CloseConsent(true); });
}

void PolicyDialogs::ShowTerms(const std::string& termsOfServiceUrl, const std::string& privacyPolicyUrl,
                              std::function<void()> onClosed) {
    termsUrl_ = termsOfServiceUrl;
    termsPrivacyUrl_ = privacyPolicyUrl;
    termsClosed_ = std::move(onClosed);
    // The back key does nothing here: closing is accepting, and only the button says so.
    Push(termsDialog, nullptr);
}

bool PolicyDialogs::termsShown() const { return termsDialog && termsDialog->activeInHierarchy(); }

void PolicyDialogs::CloseTerms() {
    // A press that comes when the dialog is already down makes no sound and runs no callback.
    if (!termsShown()) return;
    Click();
    Pop(termsDialog);
    // The callback is moved out and the member cleared before the call, so it runs once per
    // showing and may itself call ShowTerms without its new callback being wiped.
    auto done = std::move(termsClosed_);
    termsClosed_ = nullptr;
    if (done) done();
}

void PolicyDialogs::ShowConsent(ConsentForm form) {
    form_ = std::move(form);
    // Answers from the previous form go, so Answer gives none until this one is closed with its
    // close control.
    answers_.clear();
    toggle_ = form_.toggle.initialValue;
    SetText(toggleTitle, form_.toggle.title);
    SetText(toggleDescription, form_.toggle.description);
    SetText(buttonTitle, form_.button.title);
    SetText(buttonDescription, form_.button.description);
    SetText(analyticsLabel, form_.button.buttonLabel);
    for (int row = 0; row < kLinkRows; ++row) {
        const bool used = row < int(form_.links.size());
        // Rows without a link are hidden: with two links, the third button is switched off.
        if (linkButtons[row]) linkButtons[row]->object().SetActive(used);
        if (used) SetText(linkLabels[row], form_.links[size_t(row)].label);
    }
    if (form_.links.size() > size_t(kLinkRows))
        engine::Log::Warning("PolicyDialogs: only the first " + std::to_string(kLinkRows) + " privacy links fit");
    ShowToggle();
    // The back key closes without recording, so Answer stays none, which differs from an explicit
    // no.
    Push(consentDialog, [this] { CloseConsent(false); });
}

bool PolicyDialogs::consentShown() const { return consentDialog && consentDialog->activeInHierarchy(); }

ConsentAnswer PolicyDialogs::Answer(const std::string& sectionId) const {
    auto it = answers_.find(sectionId);
    return it == answers_.end() ? ConsentAnswer::none : it->second;
}

void PolicyDialogs::FlipToggle() {
    if (!consentShown()) return;
    Click();
    toggle_ = !toggle_;
    ShowToggle();
}

void PolicyDialogs::CloseConsent(bool recordAnswer) {
    if (!consentShown()) return;
    Click();
    // Recorded before the dialog is popped, so code waiting for consentShown to turn false finds
    // the answer in place.
    if (recordAnswer) answers_[form_.toggle.id] = toggle_ ? ConsentAnswer::yes : ConsentAnswer::no;
    Pop(consentDialog);
}

void PolicyDialogs::OpenLink(int row) {
    // Rows are checked against the current form, which may hold fewer links than there are
    // buttons.
    if (row < 0 || row >= int(form_.links.size())) return;
    Click();
    OpenInBrowser(form_.links[size_t(row)].url);
}

void PolicyDialogs::ShowToggle() {
    SetText(toggleStateText, toggle_ ? toggleOnText : toggleOffText);
    if (toggleSwitch && drawToggle) drawToggle(*toggleSwitch, toggle_);
}

void PolicyDialogs::Push(engine::SceneObject* dialog, std::function<void()> onBack) {
    if (!dialog) return;
    if (engine::ScreenStack* stack = engine::ScreenStack::Of(scene())) {
        stack->Push(*dialog, {true, std::move(onBack)});
        return;
    }
    // Without a stack the dialog is only switched on and `onBack` is dropped, so the close control
    // is what ends it.
    engine::Log::Warning("PolicyDialogs: the scene has no screen stack; " + dialog->name() + " is not modal");
    dialog->SetActive(true);
}

void PolicyDialogs::Pop(engine::SceneObject* dialog) {
    if (!dialog) return;
    // Makes the same choice as Push, so a dialog switched on directly is switched off directly.
    if (engine::ScreenStack* stack = engine::ScreenStack::Of(scene()))
        stack->Pop(*dialog);
    else
        dialog->SetActive(false);
}

void PolicyDialogs::Click() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
}
