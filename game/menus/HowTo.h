#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The how-to-play pages of one language, stepped through one at a time. Every opening starts
// at the first page; the last page's forward button closes the panel.
class HowTo : public engine::Component {
public:
    std::vector<engine::SceneObject*> pages;
    std::vector<engine::UIImage*> dots;  // one per page; the current one lit
    engine::UIButton* prevButton = nullptr;
    engine::UIButton* nextButton = nullptr;
    engine::SceneObject* nextLabel = nullptr;  // "Next" on every page but the last
    engine::SceneObject* doneLabel = nullptr;  // "Got it!" on the last
    engine::Color dotOn{255, 200, 40, 255};
    engine::Color dotOff{150, 130, 190, 160};
    std::function<void()> onDone;

    int page = 0;

    void OnEnable() override { ShowPage(0); }
    void ShowPage(int index);
    void Next();
    void Prev();

    void DumpState(nlohmann::json& dump) const override;
};
