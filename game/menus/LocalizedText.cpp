/*
 * Rewrites a label from its key whenever a shared counter, raised on each language change, differs
 * from the number the label last applied.
 */
#include "game/menus/LocalizedText.h"

#include "engine/ui/UIText.h"
#include "game/data/UiText.h"

void LocalizedText::Apply() {
    // Marked as shown even with no target or key, so setting those fields directly later needs an
    // Apply call.
    shown_ = generation_;
    if (target && !key.empty()) target->text = uitext::Format(key, values);
}

void LocalizedText::SetKey(std::string newKey, std::vector<std::pair<std::string, std::string>> newValues) {
    key = std::move(newKey);
    values = std::move(newValues);
    Apply();
}

void LocalizedText::LanguageChanged() {
    uitext::Reload();
    ++generation_;
}

void LocalizedText::OnEnable() {
    if (shown_ != generation_) Apply();
}

void LocalizedText::Update() {
    if (shown_ != generation_) Apply();
}

engine::UIText* Localize(engine::UIText* text, std::string key,
                         std::vector<std::pair<std::string, std::string>> values) {
    if (!text) return nullptr;
    auto* l = text->object().GetComponent<LocalizedText>();
    if (!l) l = text->object().AddComponent<LocalizedText>();
    // Target must be set first, because SetKey writes the text at once.
    l->target = text;
    l->SetKey(std::move(key), std::move(values));
    return text;
}
