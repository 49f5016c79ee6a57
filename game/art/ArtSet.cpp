#include "game/art/ArtSet.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "game/art/ArtJobs.h"
#include "game/art/GemKinds.h"

using namespace engine;

PictureJob CanvasJob(std::string name, int w, int h, float ppu, float designWidth,
                     std::function<void(Painter&)> paint) {
    PictureJob job;
    job.name = std::move(name);
    job.pixelsPerUnit = ppu;
    job.draw = [w, h, designWidth, paint = std::move(paint)]() {
        SlicedImage out;
        out.image = Image(w, h);
        Painter p(out.image);
        if (designWidth > 0.f) p.SetFrame(float(w) / designWidth);
        paint(p);
        return out;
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

SpritePtr ToSprite(const PictureJob& job, SlicedImage&& pic) {
    auto s = std::make_shared<Sprite>();
    s->name = job.name;
    s->image = std::make_shared<const Image>(std::move(pic.image));
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = pic.border;
    s->pixelsPerUnit = job.pixelsPerUnit;
    return s;
}
}  // namespace

ArtSet::ArtSet(int threads) : fallback_(MakeFallback()) {
    std::vector<PictureJob> jobs;
    AddGemJobs(jobs);
    AddTileJobs(jobs);
    AddBackgroundJobs(jobs);
    AddEffectJobs(jobs);
    AddUiJobs(jobs);
    AddIconJobs(jobs);
    AddMenuJobs(jobs);
    AddPrivacyJobs(jobs);

    std::vector<SlicedImage> drawn(jobs.size());
    if (threads <= 0) threads = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    threads = std::min<int>(threads, int(jobs.size()));
    std::atomic<size_t> next{0};
    auto work = [&]() {
        for (size_t i = next++; i < jobs.size(); i = next++) drawn[i] = jobs[i].draw();
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    for (size_t i = 0; i < jobs.size(); ++i) {
        if (pictures_.count(jobs[i].name)) Log::Warning("art: picture drawn twice: " + jobs[i].name);
        pictures_[jobs[i].name] = ToSprite(jobs[i], std::move(drawn[i]));
    }
    gems_.resize(kGemKindCount);
    for (int k = 0; k < kGemKindCount; ++k) {
        auto it = pictures_.find(GemKindName(k));
        gems_[size_t(k)] = it != pictures_.end() ? it->second : fallback_;
    }
}

ArtSet::ArtSet(Unpainted) : gems_(kGemKindCount), fallback_(MakeFallback()), unpainted_(true) {
    for (auto& g : gems_) g = fallback_;
}

SpritePtr ArtSet::Missing(std::string_view what) const {
    if (unpainted_) return fallback_;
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
    for (int i = 0;; ++i) {
        auto it = pictures_.find(std::string(base) + "_" + std::to_string(i));
        if (it == pictures_.end()) break;
        out.push_back(it->second);
    }
    if (out.empty()) Missing(std::string(base) + "_0");
    return out;
}

bool ArtSet::Has(std::string_view name) const { return pictures_.find(name) != pictures_.end(); }

std::vector<std::string> ArtSet::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : pictures_) out.push_back(name);
    return out;
}
