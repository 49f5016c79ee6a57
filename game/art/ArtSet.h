#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

// Every picture of the game, drawn by code once at start-up and then shared read-only.
// Pictures are looked up by gem kind or by name (the names are listed in
// game/art/README.md). A name that does not exist gets a magenta checkerboard and one
// warning in the log, so a typo shows on screen instead of crashing.
class ArtSet {
public:
    // Draws everything; `threads` 0 uses the machine's cores (at most 8).
    explicit ArtSet(int threads = 0);
    // Draws nothing: every look-up quietly answers the fallback and every animation has no
    // frames. For runs that nobody watches (the self-playing player), where drawing the whole
    // set would cost more than playing a level.
    struct Unpainted {};
    explicit ArtSet(Unpainted);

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
    bool unpainted_ = false;
};
