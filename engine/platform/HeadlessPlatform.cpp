/*
 * Plays the part of the machine from plain members: scripts queue events that PollEvents hands
 * over, a sound is just an end time compared with the frame clock, and clip names and addresses
 * pile up for inspection. Both ways of changing the size meet in Resize, which stores it and
 * queues the event together. Pixels are made only by Screenshot, on a canvas kept between calls.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int width, int height) : width_(width), height_(height) {
    // Both sides are replaced even if one is good: 800x0 becomes 540x960. Zero asks for the
    // default, so only a negative side is logged.
    if (width <= 0 || height <= 0) {
        if (width < 0 || height < 0)
            Log::Warning("Headless: bad screen size " + std::to_string(width) + "x" + std::to_string(height) +
                         "; using 540x960");
        width_ = 540;
        height_ = 960;
    }
}

// Defaulted here because deleting canvas_ needs the complete SoftwareCanvas, which the header only
// declares.
HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::OpenUrl(const std::string& url) {
    opened_.push_back(url);
    Log::Info("Headless: no browser here; would open " + url);
    return true;
}

void HeadlessPlatform::PushEvent(PlatformEvent e) { pending_.push_back(std::move(e)); }

void HeadlessPlatform::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Headless: ignoring resize to " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
    PlatformEvent e{PlatformEvent::Type::Resize};
    e.position = {float(width), float(height)};
    pending_.push_back(std::move(e));
}

bool HeadlessPlatform::SetScreenSize(int width, int height) {
    // Tested before Resize, which reports nothing back, so the caller learns of the refusal.
    if (width <= 0 || height <= 0) return false;
    Resize(width, height);
    return true;
}

std::vector<PlatformEvent> HeadlessPlatform::PollEvents() {
    std::vector<PlatformEvent> out;
    out.swap(pending_);
    return out;
}

bool HeadlessPlatform::Screenshot(const DrawList& list, const std::string& path) {
    if (!canvas_ || canvas_->width() != width_ || canvas_->height() != height_)
        canvas_ = std::make_unique<SoftwareCanvas>(width_, height_);
    if (!canvas_->ok()) {
        Log::Error("Screenshot: no software renderer for " + path);
        return false;
    }
    canvas_->Draw(list);
    return canvas_->SavePng(path);
}

std::vector<std::string> HeadlessPlatform::TakePlayedClips() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

void HeadlessPlatform::PlayVoice(int sourceId, const AudioClipPtr& clip, float pitch, float /*volume*/) {
    if (!clip) {
        Log::Warning("Sound: source " + std::to_string(sourceId) + " played no clip");
        return;
    }
    // Written as a negation so that NaN is caught as well.
    if (!(pitch > 0.f)) {
        Log::Warning("Sound: pitch " + std::to_string(pitch) + " for " + clip->name + "; using 1");
        pitch = 1.f;
    }
    // A long run that never takes the list must not grow it without end.
    if (played_.size() > 10000) played_.erase(played_.begin(), played_.begin() + 5000);
    played_.push_back(clip->name);
    // A 3 s clip at pitch 2 started at time 10 ends at 11.5. Playing the same source again
    // overwrites its end.
    voices_[sourceId] = Time::unscaledTime + double(clip->Duration()) / double(pitch);
}

bool HeadlessPlatform::VoicePlaying(int sourceId) const {
    auto it = voices_.find(sourceId);
    // Ended sounds keep their entry, so finding one is not enough.
    return it != voices_.end() && Time::unscaledTime < it->second;
}

int HeadlessPlatform::ActiveVoiceCount() const {
    int n = 0;
    for (const auto& [id, end] : voices_)
        if (Time::unscaledTime < end) ++n;
    return n;
}

void HeadlessPlatform::SleepSeconds(double s) {
    if (s > 0.0) clock_ += s;
}

std::unique_ptr<Platform> CreateHeadlessPlatform(int width, int height) {
    return std::make_unique<HeadlessPlatform>(width, height);
}

}  // namespace engine
