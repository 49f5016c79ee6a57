#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono samples in [-1, 1]. Clips are synthesised at start-up and shared read-only.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float Duration() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
