#pragma once

namespace engine {
class SceneObject;
class UIButton;
}  // namespace engine
class ArtSet;
class HowTo;

// The how-to-play panel `howToPanel`: a card holding the English pages `howToEn` and the
// Turkish pages `howToTr` (each written in its own language, whatever the saved one), stepped
// through with `howToPrevButton` and `howToNextButton`, and closed with `howToCloseButton`.
// The pictures are the game's own: gems, tiles, jokers, slots and stars. Starts hidden.
struct HowToWidgets {
    engine::SceneObject* howToPanel = nullptr;
    engine::SceneObject* howToEn = nullptr;
    engine::SceneObject* howToTr = nullptr;
    HowTo* pagesEn = nullptr;
    HowTo* pagesTr = nullptr;
    engine::UIButton* closeButton = nullptr;
};

HowToWidgets BuildHowToPanel(engine::SceneObject* canvas, const ArtSet& art);
