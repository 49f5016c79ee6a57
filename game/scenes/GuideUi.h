#pragma once

namespace engine {
class Scene;
}
class ArtSet;
class FirstLevelGuide;

// The first-level guide on a canvas of its own over the HUD (sorting order 650: under the
// settings, the dialogs, the ad card and the loading overlay): `guidePanel`, a light veil with
// the pointing hand `guideHand` and a card holding the step's line `guideText`,
// `guideSkipButton` and `guideNextButton`. Hidden until the guide begins.
FirstLevelGuide* BuildFirstLevelGuide(engine::Scene& scene, const ArtSet& art);
