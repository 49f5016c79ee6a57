#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono samples in [-1, 1], shared read-only. A clip made from a recipe has its samples made
// the first time anyone needs them (Samples, Duration): a run that never sounds a clip, such
// as a headless one, never pays for it. Clips belong to the main thread.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    mutable std::vector<float> samples;  // of a recipe clip: only once Samples() has made them
    std::function<std::vector<float>()> recipe;
    mutable bool rendered = false;

    const std::vector<float>& Samples() const {
        if (recipe && !rendered) {
            samples = recipe();
            rendered = true;
        }
        return samples;
    }
    float Duration() const { return sampleRate > 0 ? float(Samples().size()) / float(sampleRate) : 0.f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A clip named `name` whose samples `make` produces when first needed.
inline AudioClipPtr LazyClip(std::string name, std::function<AudioClipPtr()> make, int sampleRate = 44100) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->recipe = [make = std::move(make)] {
        AudioClipPtr made = make();
        if (!made) return std::vector<float>{};
        made->Samples();
        // The made clip is this recipe's alone: its samples move instead of being copied.
        return made.use_count() == 1 ? std::move(made->samples) : made->samples;
    };
    return clip;
}

}  // namespace engine
