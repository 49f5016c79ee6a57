#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace engine {

// One voice: playing again cuts the previous sound of this source, so a source never
// overlaps itself, while different sources sound together.
class SoundSource : public Component {
public:
    AudioClipPtr clip;
    float pitch = 1.f;
    float volume = 1.f;

    SoundSource() = default;
    explicit SoundSource(AudioClipPtr c, float vol = 1.f) : clip(std::move(c)), volume(vol) {}

    void Play();
    void Stop();
    bool isPlaying() const;
    void OnDestroy() override { Stop(); }

private:
    int Id() const;
    mutable int id_ = 0;
};

}  // namespace engine
