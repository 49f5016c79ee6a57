#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

// Every picture of the game, drawn by code. The set paints nothing itself: each picture is
// painted on demand by whoever shows it, at the size it is shown at (see engine::Sprite).
// Pictures are looked up by gem kind or by name (the names are listed in
// game/art/README.md). A name that does not exist gets a magenta checkerboard and one
// warning in the log, so a typo shows on screen instead of crashing.
class ArtSet {
public:
    ArtSet();

    static constexpr int kGemPixels = 128;

    // Kinds 0..86; anything else gets the fallback picture.
    engine::SpritePtr GemPicture(int gemType) const;
    engine::SpritePtr Picture(std::string_view name) const;
    // "base_0", "base_1", ... for as long as they exist; empty (and a warning) if none do.
    std::vector<engine::SpritePtr> Frames(std::string_view base) const;
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    const engine::SpritePtr& Fallback() const { return fallback_; }

private:
    engine::SpritePtr Missing(std::string_view what) const;

    std::map<std::string, engine::SpritePtr, std::less<>> pictures_;
    std::vector<engine::SpritePtr> gems_;
    engine::SpritePtr fallback_;
    mutable std::mutex warnedMutex_;
    mutable std::set<std::string, std::less<>> warned_;
};
