#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicStream.h"

struct Mix_Chunk;

namespace engine {

// The clip's mono samples at `outRate`, played `pitch` times faster: linear resampling, so a
// higher pitch is also a shorter sound, as on a tape.
std::vector<float> ResampleForPitch(const AudioClip& clip, float pitch, int outRate);

// Voices through SDL_mixer, one mixer channel per sound source. Every call is a no-op when no
// audio device opened, so a machine without sound runs the same game in silence.
class MixerAudio {
public:
    MixerAudio();  // opens the device; SDL's audio subsystem must be up already
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool available() const { return open_; }
    void Play(int sourceId, const AudioClipPtr& clip, float pitch, float volume);
    void Stop(int sourceId);
    bool Playing(int sourceId) const;

    // The music under the voices; null stops it. Each voice started ducks it for a moment.
    void PlayMusic(std::shared_ptr<MusicStream> stream, float volume);

private:
    struct Sound;  // one converted chunk and the bytes it plays from
    struct ClipSounds {
        std::weak_ptr<const AudioClip> clip;
        std::map<int, std::unique_ptr<Sound>> byPitch;  // pitch in hundredths
    };

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    std::unique_ptr<Sound> Build(const AudioClip& clip, float pitch) const;
    int ChannelFor(int sourceId);
    void FreeDeadClips();
    void FreeSounds(ClipSounds& sounds);

    bool open_ = false;
    int rate_ = 44100;
    unsigned short format_ = 0;
    int channels_ = 2;
    std::map<const AudioClip*, ClipSounds> sounds_;
    std::map<int, int> channelOf_;  // source id -> mixer channel
    std::vector<int> ownerOf_;      // mixer channel -> source id, kNoOwner for none
    struct Music;                   // what the audio thread reads: the stream, its volume and the ducking
    std::unique_ptr<Music> music_;
    int playsSinceSweep_ = 0;
    int nextSteal_ = 0;
};

}  // namespace engine
