#pragma once

namespace engine {
class Scene;
}
class ArtSet;
class HouseAdView;

// The house-ad card of the ad layer, on its own canvas above everything else of the scene: a
// full-screen promo for the game with the close control `adCloseButton`, and for rewarded
// videos a real-time countdown with a progress bar. Every scene that can show ads builds one
// (one per scene); it stays hidden until the ad layer shows an ad.
HouseAdView* BuildAdOverlay(engine::Scene& scene, const ArtSet& art, int sortingOrder = 900);
