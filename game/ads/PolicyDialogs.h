#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// Our own small consent dialog package: a terms dialog with its two links, and a consent
// dialog made of a toggle section, a button section and a list of privacy links, with the
// answers the player gave. The dialogs go on the scene's screen stack as modal screens, so
// nothing behind them reacts. Links open in the browser. The widgets are built and wired by
// BuildPolicyDialogs (game/scenes/PolicyDialogsUi.h); this only fills and answers them.
struct ConsentToggleSection {
    std::string id;  // the answer is read back under it
    std::string title, description;
    bool initialValue = true;
};

struct ConsentButtonSection {
    std::string title, description, buttonLabel;
    std::function<void()> onClick;  // does not close the dialog
};

struct PrivacyLink {
    std::string label, url;
};

struct ConsentForm {
    ConsentToggleSection toggle;
    ConsentButtonSection button;
    std::vector<PrivacyLink> links;  // shown in this order (three fit)
};

enum class ConsentAnswer { none, no, yes };

class PolicyDialogs : public engine::Component {
public:
    static constexpr int kLinkRows = 3;

    // Terms dialog.
    engine::SceneObject* termsDialog = nullptr;
    engine::UIButton* termsCloseButton = nullptr;
    engine::UIButton* termsOfServiceLink = nullptr;
    engine::UIButton* termsPrivacyLink = nullptr;

    // Consent dialog.
    engine::SceneObject* consentDialog = nullptr;
    engine::UIText* toggleTitle = nullptr;
    engine::UIText* toggleDescription = nullptr;
    engine::UIButton* consentToggle = nullptr;
    engine::UIImage* toggleSwitch = nullptr;
    engine::UIText* toggleStateText = nullptr;
    std::string toggleOnText, toggleOffText;                    // what the state text reads
    std::function<void(engine::UIImage&, bool on)> drawToggle;  // the switch picture for a state
    engine::UIText* buttonTitle = nullptr;
    engine::UIText* buttonDescription = nullptr;
    engine::UIButton* analyticsButton = nullptr;
    engine::UIText* analyticsLabel = nullptr;
    engine::UIButton* linkButtons[kLinkRows] = {};
    engine::UIText* linkLabels[kLinkRows] = {};
    engine::UIButton* consentCloseButton = nullptr;

    // Binds the controls above to the actions below; the builder calls it once they are set.
    void WireControls();

    // Shows the terms dialog; `onClosed` runs when the player closes it.
    void ShowTerms(const std::string& termsOfServiceUrl, const std::string& privacyPolicyUrl,
                   std::function<void()> onClosed);
    bool termsShown() const;

    // Shows a fresh consent dialog: no answer is recorded until the player closes it with its
    // close control, which records the toggle as it stands; the back key closes it with none.
    void ShowConsent(ConsentForm form);
    bool consentShown() const;
    bool toggleValue() const { return toggle_; }
    // The answer recorded for a section of the latest consent dialog.
    ConsentAnswer Answer(const std::string& sectionId) const;

    // The controls' actions (public, so a test or another control can drive them).
    void CloseTerms();
    void FlipToggle();
    void CloseConsent(bool recordAnswer);
    void OpenLink(int row);

private:
    void ShowToggle();
    void Push(engine::SceneObject* dialog, std::function<void()> onBack);
    void Pop(engine::SceneObject* dialog);
    static void Click();

    std::function<void()> termsClosed_;
    std::string termsUrl_, termsPrivacyUrl_;
    ConsentForm form_;
    bool toggle_ = true;
    std::map<std::string, ConsentAnswer> answers_;
};
