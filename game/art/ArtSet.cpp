/*
 * Gathers the picture jobs of all the Add...Jobs functions and turns each into a sprite that holds
 * its paint function and runs it when a size is asked for. The constructor indexes the sprites by
 * name and by gem kind, and the look-ups afterwards only read those tables. Whatever is not found
 * ends in Missing(), which answers the checkerboard fallback.
 */
#include "game/art/ArtSet.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "game/art/ArtJobs.h"
#include "game/art/ArtVersion.h"
#include "game/art/GemKinds.h"

using namespace engine;

// The wrapped paint function scales the painter's frame before drawing. With w 256 and designWidth
// 2, unit is 128, so a painter at scale 0.5 draws 64 pixels per design unit; the origin stays as
// it was.
PictureJob CanvasJob(std::string name, int w, int h, float ppu, float designWidth, std::function<void(Painter&)> paint,
                     int border) {
    PictureJob job;
    job.name = std::move(name);
    job.pixelsPerUnit = ppu;
    job.width = w;
    job.height = h;
    job.border = border;
    const float unit = designWidth > 0.f ? float(w) / designWidth : 1.f;
    job.paint = [unit, paint = std::move(paint)](Painter& p) {
        p.SetFrame(p.Scale() * unit, p.Origin());
        paint(p);
    };
    return job;
}

namespace {
SpritePtr MakeFallback() {
    // Loud on purpose: a missing picture must be noticed, not blend in.
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = img.At(x, y);
            bool on = ((x / 16) + (y / 16)) % 2 == 0;
            p[0] = on ? 255 : 30;
            p[1] = 0;
            p[2] = on ? 255 : 30;
            p[3] = 255;
        }
    return MakeSprite("missing", std::move(img), 64.f);
}

// Only the paint function is moved out of the job; its name and sizes are still needed below. The
// cast drops const so that cacheKey, and later takesTurnsWith, can be filled in before the sprite
// is shared.
std::shared_ptr<Sprite> ToSprite(PictureJob&& job) {
    auto paint = [draw = std::move(job.paint)](const PaintRequest& r) {
        Image img(r.width, r.height);
        Painter p(img);
        p.SetFrame(r.scale, r.origin);
        draw(p);
        return img;
    };
    auto sprite = std::const_pointer_cast<Sprite>(
        MakePaintedSprite(job.name, job.width, job.height, std::move(paint), job.pixelsPerUnit, job.border));
    // Kept on disk by a renderer only for as long as the code that paints it stays the same.
    sprite->cacheKey = std::string("art-") + LEXIDROP_ART_VERSION + "/" + job.name;
    return sprite;
}
}  // namespace

ArtSet::ArtSet() : fallback_(MakeFallback()) {
    std::vector<PictureJob> jobs;
    AddGemJobs(jobs);
    AddTileJobs(jobs);
    AddBackgroundJobs(jobs);
    AddEffectJobs(jobs);
    AddUiJobs(jobs);
    AddIconJobs(jobs);
    AddMenuJobs(jobs);
    AddPrivacyJobs(jobs);
    std::map<std::string, std::vector<std::shared_ptr<Sprite>>> groups;
    for (auto& job : jobs) {
        if (pictures_.count(job.name)) Log::Warning("art: picture drawn twice: " + job.name);
        // Copied first, because the job is moved away on the next line.
        std::string name = job.name, group = job.turnGroup;
        auto sprite = ToSprite(std::move(job));
        if (!group.empty()) groups[group].push_back(sprite);
        pictures_[name] = std::move(sprite);
    }
    // Links every member to all the others but not to itself: in a group of three, each sprite
    // gets two.
    for (auto& [group, members] : groups)
        for (auto& sprite : members)
            for (const auto& other : members)
                if (other != sprite) sprite->takesTurnsWith.push_back(other);
    gems_.resize(kGemKindCount);
    for (int k = 0; k < kGemKindCount; ++k) {
        auto it = pictures_.find(GemKindName(k));
        // A kind without a picture gets the fallback here without a warning.
        gems_[size_t(k)] = it != pictures_.end() ? it->second : fallback_;
    }
}

SpritePtr ArtSet::Missing(std::string_view what) const {
    // Look-ups are const but may record a warning, so the lock guards warned_, the one thing they
    // change.
    std::lock_guard<std::mutex> lock(warnedMutex_);
    if (warned_.insert(std::string(what)).second) Log::Warning("art: no picture named \"" + std::string(what) + "\"");
    return fallback_;
}

SpritePtr ArtSet::GemPicture(int gemType) const {
    if (gemType < 0 || gemType >= int(gems_.size())) return Missing("gem kind " + std::to_string(gemType));
    return gems_[size_t(gemType)];
}

SpritePtr ArtSet::Picture(std::string_view name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return Missing(name);
    return it->second;
}

std::vector<SpritePtr> ArtSet::Frames(std::string_view base) const {
    std::vector<SpritePtr> out;
    // Counting stops at the first gap: with _0, _1 and _3 present, two frames are returned.
    for (int i = 0;; ++i) {
        auto it = pictures_.find(std::string(base) + "_" + std::to_string(i));
        if (it == pictures_.end()) break;
        out.push_back(it->second);
    }
    // Called for its warning alone; the fallback it returns is dropped.
    if (out.empty()) Missing(std::string(base) + "_0");
    return out;
}

bool ArtSet::Has(std::string_view name) const { return pictures_.find(name) != pictures_.end(); }

std::vector<std::string> ArtSet::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : pictures_) out.push_back(name);
    return out;
}
