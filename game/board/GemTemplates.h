#pragma once
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "game/board/Board.h"
#include "game/data/GemType.h"

// Where the board's templates get their pictures: by gem kind, by name, and numbered frames
// ("base_0", "base_1", ...) by their base name. Any function may be left empty: the objects
// are then built without that picture (tests, and tools that never draw). The names asked
// for are listed in game/board/README.md.
struct GemPictures {
    std::function<engine::SpritePtr(int gemType)> gem;
    std::function<engine::SpritePtr(std::string_view name)> picture;
    std::function<std::vector<engine::SpritePtr>(std::string_view base)> frames;

    engine::SpritePtr Gem(int gemType) const { return gem ? gem(gemType) : nullptr; }
    engine::SpritePtr Picture(std::string_view name) const { return picture ? picture(name) : nullptr; }
    std::vector<engine::SpritePtr> Frames(std::string_view base) const {
        return frames ? frames(base) : std::vector<engine::SpritePtr>{};
    }
};

// Every template the board makes copies of: one gem template per kind, the pools the level
// draws its kinds from, the tiles and the effects. The pools point into this object, so it
// must outlive every board it is wired into (the scene keeps one for its lifetime).
class GemTemplates {
public:
    explicit GemTemplates(const GemPictures& pictures = {});
    GemTemplates(const GemTemplates&) = delete;
    GemTemplates& operator=(const GemTemplates&) = delete;

    const GemTemplate& Of(GemType type) const { return gems_[size_t(type)]; }

    // What the level's kinds are drawn from (game/board/README.md explains the choice).
    std::vector<const GemTemplate*> gemsAll, gemsAllY, gemsAllZ, gemsAllC;
    const GemTemplate* bomb[3] = {nullptr, nullptr, nullptr};
    const GemTemplate* wordGem = nullptr;

    engine::Template bgTileTemplate;
    engine::Template bgTileBreakableTemplate, bgTileLockTemplate, bgTileConcreteTemplate;
    engine::Template trailTemplate, lolSpriteTemplate, fireworkSpriteTemplate;

    // Hands every template and pool to a board, as the scene's wiring would.
    void WireInto(Board& board) const;

    // Hit points the obstacle tiles start with.
    static constexpr int kBreakableHitPoints = 1;
    static constexpr int kLockHitPoints = 1;
    static constexpr int kConcreteHitPoints = 2;

    // Diamonds a destroyed gem is worth; stones are hard to get rid of and pay double.
    static constexpr int kOrdinaryScore = 1;
    static constexpr int kStoneScore = 2;
    static constexpr int kSpecialScore = 1;
    static constexpr int kWordScore = 1;

    // A gem is a little smaller than its cell so the tiles show between gems.
    static constexpr float kGemSize = 0.9f;

    // Drawing order on the board, bottom to top.
    static constexpr int kOrderBgTile = 0;
    static constexpr int kOrderFloorTile = 1;  // breakable and concrete: the gem stands on them
    static constexpr int kOrderGem = 10;
    static constexpr int kOrderLockTile = 20;  // the lock is drawn over the gem it holds
    static constexpr int kOrderEffect = 30;

private:
    std::array<GemTemplate, kGemTypeCount> gems_;
};
