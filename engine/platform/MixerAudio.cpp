#include "engine/platform/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {
constexpr int kChannels = 32;
constexpr int kMaxChannels = 256;  // beyond this new sounds cut the playing channels in turn
constexpr int kNoOwner = INT_MIN;
constexpr int kSweepEvery = 64;  // plays between looks for clips that no longer exist
constexpr float kMinPitch = 0.05f, kMaxPitch = 8.f;

int PitchKey(float pitch) { return int(std::lround(pitch * 100.f)); }
}  // namespace

std::vector<float> ResampleForPitch(const AudioClip& clip, float pitch, int outRate) {
    std::vector<float> out;
    if (clip.samples.empty() || clip.sampleRate <= 0 || outRate <= 0 || !(pitch > 0.f)) return out;
    const double step = double(clip.sampleRate) * double(pitch) / double(outRate);
    const size_t n = size_t(double(clip.samples.size()) / step);
    out.resize(n);
    const size_t last = clip.samples.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        double pos = double(i) * step;
        size_t a = std::min(size_t(pos), last), b = std::min(a + 1, last);
        float t = float(pos - double(a));
        out[i] = std::clamp(clip.samples[a] + (clip.samples[b] - clip.samples[a]) * t, -1.f, 1.f);
    }
    return out;
}

// Read by SDL_mixer's music hook on the audio thread; written under SDL_LockAudio.
struct MixerAudio::Music {
    std::shared_ptr<MusicStream> stream;
    float volume = 0.f;
    int rate = 44100;
    unsigned short format = 0;
    int channels = 2;
    int duckFrames = 0;  // frames left at the ducked level
    float gain = 1.f;    // current duck gain, glides to its target
    std::vector<float> scratch;

    static void Hook(void* self, Uint8* out, int bytes) { static_cast<Music*>(self)->Fill(out, bytes); }

    void Fill(Uint8* out, int bytes) {
        std::memset(out, 0, size_t(bytes));
        if (!stream || format != AUDIO_S16SYS || channels != 2) return;
        const int frames = bytes / int(2 * sizeof(Sint16));
        scratch.assign(size_t(frames) * 2, 0.f);
        stream->Render(scratch.data(), frames, rate);
        auto* pcm = reinterpret_cast<Sint16*>(out);
        // About 60 ms to duck and 400 ms to come back: the effect cuts through, the music breathes.
        const float down = 1.f / (0.06f * float(rate)), up = 1.f / (0.4f * float(rate));
        for (int i = 0; i < frames; ++i) {
            const float target = duckFrames > 0 ? 0.55f : 1.f;
            if (duckFrames > 0) --duckFrames;
            gain += std::clamp(target - gain, -down, up);
            for (int c = 0; c < 2; ++c) {
                float v = std::clamp(scratch[size_t(i) * 2 + size_t(c)] * volume * gain, -1.f, 1.f);
                pcm[i * 2 + c] = Sint16(std::lround(v * 32767.f));
            }
        }
    }
};

struct MixerAudio::Sound {
    std::vector<Uint8> bytes;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
};

MixerAudio::MixerAudio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        Log::Warning("Sound: SDL audio is not running; running silent");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Sound: no audio device (") + Mix_GetError() + "); running silent");
        return;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    rate_ = freq;
    format_ = format;
    channels_ = channels;
    ownerOf_.assign(size_t(Mix_AllocateChannels(kChannels)), kNoOwner);
    music_ = std::make_unique<Music>();
    music_->rate = rate_;
    music_->format = format_;
    music_->channels = channels_;
    if (format_ != AUDIO_S16SYS || channels_ != 2)
        Log::Warning("Sound: the device is not 16-bit stereo; music stays silent");
    Mix_HookMusic(&Music::Hook, music_.get());
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, sounds] : sounds_) FreeSounds(sounds);
    Mix_CloseAudio();
}

void MixerAudio::FreeSounds(ClipSounds& sounds) {
    for (auto& [pitch, sound] : sounds.byPitch)
        if (sound->chunk) Mix_FreeChunk(sound->chunk);  // halts any channel still playing it
    sounds.byPitch.clear();
}

std::unique_ptr<MixerAudio::Sound> MixerAudio::Build(const AudioClip& clip, float pitch) const {
    auto sound = std::make_unique<Sound>();
    std::vector<float> mono = ResampleForPitch(clip, pitch, rate_);
    if (mono.empty()) return sound;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, Uint8(channels_), rate_) < 0) {
        Log::Warning(std::string("Sound: cannot convert ") + clip.name + ": " + SDL_GetError());
        return sound;
    }
    const size_t inBytes = mono.size() * sizeof(float);
    sound->bytes.resize(inBytes * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(sound->bytes.data(), mono.data(), inBytes);
    cvt.buf = sound->bytes.data();
    cvt.len = int(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning(std::string("Sound: cannot convert ") + clip.name + ": " + SDL_GetError());
        sound->bytes.clear();
        return sound;
    }
    sound->bytes.resize(cvt.needed ? size_t(cvt.len_cvt) : inBytes);
    sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), Uint32(sound->bytes.size()));
    if (!sound->chunk) Log::Warning(std::string("Sound: no chunk for ") + clip.name + ": " + Mix_GetError());
    return sound;
}

Mix_Chunk* MixerAudio::ChunkFor(const AudioClipPtr& clip, float pitch) {
    auto it = sounds_.find(clip.get());
    if (it != sounds_.end()) {
        const auto& held = it->second.clip;
        if (held.owner_before(clip) || clip.owner_before(held)) FreeSounds(it->second);  // a new clip at an old address
        it->second.clip = clip;
    } else {
        it = sounds_.emplace(clip.get(), ClipSounds{clip, {}}).first;
    }
    auto& slot = it->second.byPitch[PitchKey(pitch)];
    if (!slot) slot = Build(*clip, float(PitchKey(pitch)) / 100.f);  // a failure stays cached: logged once
    return slot->chunk;
}

void MixerAudio::FreeDeadClips() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        // A sound whose clip went away still finishes; it is freed on a later sweep.
        bool busy = false;
        for (int ch = 0; ch < int(ownerOf_.size()) && !busy; ++ch)
            for (auto& [pitch, sound] : it->second.byPitch)
                if (sound->chunk && Mix_Playing(ch) && Mix_GetChunk(ch) == sound->chunk) busy = true;
        if (busy) {
            ++it;
            continue;
        }
        FreeSounds(it->second);
        it = sounds_.erase(it);
    }
    playsSinceSweep_ = 0;
}

int MixerAudio::ChannelFor(int sourceId) {
    if (auto it = channelOf_.find(sourceId); it != channelOf_.end()) return it->second;
    // Source ids only grow, so channels go back to the pool once their sound has ended.
    int channel = -1;
    for (int ch = 0; ch < int(ownerOf_.size()) && channel < 0; ++ch)
        if (ownerOf_[size_t(ch)] == kNoOwner || !Mix_Playing(ch)) channel = ch;
    if (channel < 0 && int(ownerOf_.size()) < kMaxChannels) {
        channel = int(ownerOf_.size());
        int now = Mix_AllocateChannels(std::min(kMaxChannels, channel * 2));
        ownerOf_.resize(size_t(now), kNoOwner);
        if (channel >= now) channel = -1;
    }
    if (channel < 0) {
        channel = nextSteal_;
        nextSteal_ = (nextSteal_ + 1) % int(ownerOf_.size());
        Mix_HaltChannel(channel);
    }
    if (ownerOf_[size_t(channel)] != kNoOwner) channelOf_.erase(ownerOf_[size_t(channel)]);
    ownerOf_[size_t(channel)] = sourceId;
    channelOf_[sourceId] = channel;
    return channel;
}

void MixerAudio::Play(int sourceId, const AudioClipPtr& clip, float pitch, float volume) {
    if (!open_) return;
    if (!clip) {
        Log::Warning("Sound: source " + std::to_string(sourceId) + " played no clip");
        return;
    }
    if (!(pitch > 0.f)) {
        Log::Warning("Sound: pitch " + std::to_string(pitch) + " for " + clip->name + "; using 1");
        pitch = 1.f;
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (++playsSinceSweep_ >= kSweepEvery) FreeDeadClips();
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    int channel = ChannelFor(sourceId);
    Mix_HaltChannel(channel);
    if (!chunk) return;
    Mix_Volume(channel, int(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        Log::Warning("Sound: cannot play " + clip->name + ": " + Mix_GetError());
    SDL_LockAudio();
    music_->duckFrames = std::max(music_->duckFrames, int(0.25f * float(rate_)));
    SDL_UnlockAudio();
}

void MixerAudio::PlayMusic(std::shared_ptr<MusicStream> stream, float volume) {
    if (!open_) return;
    std::shared_ptr<MusicStream> old;
    SDL_LockAudio();
    old = std::exchange(music_->stream, std::move(stream));
    music_->volume = Clamp01(volume);
    SDL_UnlockAudio();
    // `old` goes here, off the audio thread.
}

void MixerAudio::Stop(int sourceId) {
    if (!open_) return;
    if (auto it = channelOf_.find(sourceId); it != channelOf_.end()) Mix_HaltChannel(it->second);
}

bool MixerAudio::Playing(int sourceId) const {
    if (!open_) return false;
    auto it = channelOf_.find(sourceId);
    return it != channelOf_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace engine
