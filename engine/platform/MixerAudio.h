#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicStream.h"

namespace engine {

// The clip's mono samples at `outRate`, played `pitch` times faster: linear resampling, so a
// higher pitch is also a shorter sound, as on a tape.
std::vector<float> ResampleForPitch(const AudioClip& clip, float pitch, int outRate);

// Voices mixed by our own callback on one SDL audio device: each playing voice reads its clip
// at its pitch as it goes, so nothing is converted or kept per pitch. One voice per sound
// source, and the music under them. Every call is a no-op when no audio device opened, so a
// machine without sound runs the same game in silence.
class MixerAudio {
public:
    MixerAudio();  // opens the device; SDL's audio subsystem must be up already
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool available() const { return device_ != 0; }
    void Play(int sourceId, const AudioClipPtr& clip, float pitch, float volume);
    void Stop(int sourceId);
    bool Playing(int sourceId) const;
    // Voices sounding now, and voices held at all (ended ones are let go on the next call).
    int PlayingCount() const;
    size_t VoiceCount() const;

    // The music under the voices; null stops it. Each voice started ducks it for a moment.
    void PlayMusic(std::shared_ptr<MusicStream> stream, float volume);

private:
    struct Voice {
        AudioClipPtr clip;      // held while it plays, so the sound finishes even if its clip is dropped
        double position = 0.0;  // in clip samples
        double step = 1.0;      // clip samples per device sample
        float volume = 1.f;
        bool done = false;
    };
    // What the audio thread reads of the music: the stream, its volume and the ducking.
    struct Music {
        std::shared_ptr<MusicStream> stream;
        float volume = 0.f;
        int duckFrames = 0;  // frames left at the ducked level
        float gain = 1.f;    // current duck gain, glides to its target
    };
    static void Callback(void* self, Uint8* stream, int len);
    void Mix(float* stereo, int frames);
    void DropEnded();

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::map<int, Voice> voices_;  // source id -> its voice; changed under the device's lock
    Music music_;                  // likewise
    std::vector<float> scratch_;   // the audio thread's
};

}  // namespace engine
