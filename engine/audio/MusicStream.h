#pragma once
#include <string>

namespace engine {

// Background music made while it plays: the audio device asks for the next few milliseconds
// and the stream writes them. A loop of minutes held as samples would cost tens of megabytes;
// a stream costs its voices. Render runs on the audio thread, so a stream touches nothing but
// its own state.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    virtual const std::string& name() const = 0;
    // Writes `frames` interleaved stereo frames at `sampleRate`, each sample within [-1, 1].
    virtual void Render(float* stereo, int frames, int sampleRate) = 0;
};

}  // namespace engine
