#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class UIText;
}

// Keeps one label in the player's language: it shows the text of its key from the language
// tables (assets/texts), with "{name}" placeholders filled, and shows it again whenever the
// language changes, so a screen switched to Turkish needs no rebuild.
class LocalizedText : public engine::Component {
public:
    engine::UIText* target = nullptr;
    std::string key;
    std::vector<std::pair<std::string, std::string>> values;

    // Shows the key's text now (the key or values may have changed).
    void Apply();
    void SetKey(std::string newKey, std::vector<std::pair<std::string, std::string>> newValues = {});

    // After the saved language changed: reloads the tables and has every label follow.
    static void LanguageChanged();
    static int generation() { return generation_; }

    void OnEnable() override;
    void Update() override;

private:
    static inline int generation_ = 0;
    int shown_ = -1;
};

// Adds a LocalizedText to the label's object and shows its text.
engine::UIText* Localize(engine::UIText* text, std::string key,
                         std::vector<std::pair<std::string, std::string>> values = {});
