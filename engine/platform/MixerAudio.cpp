/*
 * Mixes music and voices into SDL's output from its audio callback, while the main thread starts
 * and stops them. SDL holds the device lock during the callback, and the other methods take it
 * before touching voices_ or music_, so Mix itself locks nothing. A finished or stopped voice is
 * only marked done; Play removes it later, which keeps the freeing of clips off the audio thread.
 * Without a device the calls return at once.
 */
#include "engine/platform/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {
constexpr float kMinPitch = 0.05f, kMaxPitch = 8.f;
constexpr size_t kMaxVoices = 256;  // beyond this a new sound cuts the oldest source's
}  // namespace

std::vector<float> ResampleForPitch(const AudioClip& clip, float pitch, int outRate) {
    std::vector<float> out;
    const std::vector<float>& in = clip.Samples();
    // Past this check step is above zero and in.size() - 1 cannot wrap; the negated test also
    // rejects NaN.
    if (in.empty() || clip.sampleRate <= 0 || outRate <= 0 || !(pitch > 0.f)) return out;
    // Source samples passed per output sample: one second at 22050 Hz, pitch 2, to 44100 Hz gives
    // step 1 and 22050 samples, half a second.
    const double step = double(clip.sampleRate) * double(pitch) / double(outRate);
    const size_t n = size_t(double(in.size()) / step);
    out.resize(n);
    const size_t last = in.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        double pos = double(i) * step;
        // At step 0.5 four samples give eight outputs; the last reads position 3.5, where both
        // indices stop at 3 and the final sample is held.
        size_t a = std::min(size_t(pos), last), b = std::min(a + 1, last);
        float t = float(pos - double(a));
        out[i] = std::clamp(in[a] + (in[b] - in[a]) * t, -1.f, 1.f);
    }
    return out;
}

MixerAudio::MixerAudio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        Log::Warning("Sound: SDL audio is not running; running silent");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;  // clips are mono, the music is stereo
    want.samples = 1024;
    want.callback = &MixerAudio::Callback;
    want.userdata = this;
    // Only the rate may differ from what was asked; SDL converts the rest, so Mix can count on
    // stereo floats and takes the real rate from rate_.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Warning(std::string("Sound: no audio device (") + SDL_GetError() + "); running silent");
        return;
    }
    rate_ = have.freq > 0 ? have.freq : 44100;
    // A device opens paused, so the callback starts only after rate_ is set.
    SDL_PauseAudioDevice(device_, 0);
}

MixerAudio::~MixerAudio() {
    // Closing ends the callback before the members it reads are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
}

void MixerAudio::Callback(void* self, Uint8* stream, int len) {
    // len counts bytes: 8192 of them are 1024 stereo frames.
    static_cast<MixerAudio*>(self)->Mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

// On the audio thread, with the device locked out of the main thread's changes. Most pulls are
// the music alone at its own level: those touch each sample once after it is made.
void MixerAudio::Mix(float* stereo, int frames) {
    const size_t samples = size_t(frames) * 2;
    std::fill(stereo, stereo + samples, 0.f);
    if (music_.stream) {
        music_.stream->Render(stereo, frames, rate_);
        if (music_.duckFrames == 0 && music_.gain >= 1.f) {
            music_.gain = 1.f;
            if (music_.volume != 1.f)
                for (size_t i = 0; i < samples; ++i) stereo[i] *= music_.volume;
        } else {
            // About 60 ms to duck and 400 ms to come back: the effect cuts through, the music breathes.
            const float down = 1.f / (0.06f * float(rate_)), up = 1.f / (0.4f * float(rate_));
            for (int i = 0; i < frames; ++i) {
                const float target = music_.duckFrames > 0 ? 0.55f : 1.f;
                if (music_.duckFrames > 0) --music_.duckFrames;
                // A limited step each frame avoids a click, and clamping to the remaining distance
                // keeps the gain from overshooting.
                music_.gain += std::clamp(target - music_.gain, -down, up);
                stereo[i * 2] *= music_.volume * music_.gain;
                stereo[i * 2 + 1] *= music_.volume * music_.gain;
            }
        }
    }
    const bool sounding =
        std::any_of(voices_.begin(), voices_.end(), [](const auto& idVoice) { return !idVoice.second.done; });
    if (!sounding) {
        for (size_t i = 0; i < samples; ++i) stereo[i] = std::clamp(stereo[i], -1.f, 1.f);
        return;
    }
    // Voices are mono, so they are summed once here and added to both channels below.
    scratch_.assign(size_t(frames), 0.f);
    float* out = scratch_.data();
    for (auto& [id, v] : voices_) {
        if (v.done) continue;
        const std::vector<float>& s = v.clip->samples;
        const double end = double(s.size());
        const size_t last = s.empty() ? 0 : s.size() - 1;
        for (int i = 0; i < frames; ++i) {
            // A voice may run out mid-buffer; the frames after that get nothing from it.
            if (v.position >= end) {
                v.done = true;
                break;
            }
            size_t a = size_t(v.position), b = std::min(a + 1, last);
            float t = float(v.position - double(a));
            out[i] += (s[a] + (s[b] - s[a]) * t) * v.volume;
            v.position += v.step;
        }
    }
    for (int i = 0; i < frames; ++i) {
        stereo[i * 2] = std::clamp(stereo[i * 2] + out[i], -1.f, 1.f);
        stereo[i * 2 + 1] = std::clamp(stereo[i * 2 + 1] + out[i], -1.f, 1.f);
    }
}

// Call with the device locked, since Mix walks the same map.
void MixerAudio::DropEnded() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.done)
            it = voices_.erase(it);
        else
            ++it;
    }
}

void MixerAudio::Play(int sourceId, const AudioClipPtr& clip, float pitch, float volume) {
    if (!device_) return;
    if (!clip) {
        Log::Warning("Sound: source " + std::to_string(sourceId) + " played no clip");
        return;
    }
    if (!(pitch > 0.f)) {
        Log::Warning("Sound: pitch " + std::to_string(pitch) + " for " + clip->name + "; using 1");
        pitch = 1.f;
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    Voice v;
    v.clip = clip;
    // A 22050 Hz clip at pitch 1 on a 44100 Hz device advances half a sample per frame.
    v.step = clip->sampleRate > 0 ? double(clip->sampleRate) * double(pitch) / double(rate_) : 1.0;
    v.volume = Clamp01(volume);
    v.done = clip->Samples().empty() || clip->sampleRate <= 0;  // made here, before the audio thread reads them
    AudioClipPtr dropped;                                       // the replaced voice's clip is let go outside the lock
    SDL_LockAudioDevice(device_);
    DropEnded();
    // A source already in the map reuses its slot, so at the limit it evicts nothing.
    if (voices_.size() >= kMaxVoices && !voices_.count(sourceId)) voices_.erase(voices_.begin());
    Voice& slot = voices_[sourceId];
    dropped = std::move(slot.clip);
    slot = std::move(v);
    // A quarter second, 11025 frames at 44100 Hz; overlapping sounds extend the ducking rather
    // than add up.
    music_.duckFrames = std::max(music_.duckFrames, int(0.25f * float(rate_)));
    SDL_UnlockAudioDevice(device_);
}

void MixerAudio::PlayMusic(std::shared_ptr<MusicStream> stream, float volume) {
    if (!device_) return;
    std::shared_ptr<MusicStream> old;
    SDL_LockAudioDevice(device_);
    old = std::exchange(music_.stream, std::move(stream));
    music_.volume = Clamp01(volume);
    SDL_UnlockAudioDevice(device_);
    // `old` goes here, off the audio thread.
}

void MixerAudio::Stop(int sourceId) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    // Only marked: the entry and its clip stay until the next Play sweeps them.
    if (auto it = voices_.find(sourceId); it != voices_.end()) it->second.done = true;
    SDL_UnlockAudioDevice(device_);
}

bool MixerAudio::Playing(int sourceId) const {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    auto it = voices_.find(sourceId);
    bool on = it != voices_.end() && !it->second.done;
    SDL_UnlockAudioDevice(device_);
    return on;
}

int MixerAudio::PlayingCount() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    int n = 0;
    for (const auto& [id, v] : voices_) n += v.done ? 0 : 1;
    SDL_UnlockAudioDevice(device_);
    return n;
}

size_t MixerAudio::VoiceCount() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    // Includes finished voices not yet swept, unlike PlayingCount.
    size_t n = voices_.size();
    SDL_UnlockAudioDevice(device_);
    return n;
}

}  // namespace engine
