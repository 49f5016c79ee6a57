#include "game/music/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace music {
namespace {

constexpr int kStepsPerBar = 16;
constexpr int kBarsPerSection = 8;
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

// Chord roots as scale degrees, one chord per bar; each is a progression players know from a
// thousand songs, which is what keeps background music out of the way.
constexpr std::array<std::array<int, 4>, 6> kProgressions{{
    {0, 4, 5, 3},  // I V vi IV
    {5, 3, 0, 4},  // vi IV I V
    {0, 5, 3, 4},  // I vi IV V
    {3, 0, 4, 5},  // IV I V vi
    {0, 2, 3, 4},  // I iii IV V
    {1, 4, 0, 5},  // ii V I vi
}};

// Scale degree (any integer, 7 per octave) to a semitone offset.
int DegreeToSemitones(int degree) {
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int inOctave = degree - octave * 7;
    return octave * 12 + kMajor[size_t(inOctave)];
}

// The chord tone of `chordRoot` nearest to `degree`.
int NearestChordTone(int degree, int chordRoot) {
    int best = degree, bestDistance = 99;
    for (int d = degree - 3; d <= degree + 3; ++d) {
        int rel = ((d - chordRoot) % 7 + 7) % 7;
        if (rel != 0 && rel != 2 && rel != 4) continue;
        if (std::abs(d - degree) < bestDistance) {
            best = d;
            bestDistance = std::abs(d - degree);
        }
    }
    return best;
}

}  // namespace

Style MenuStyle() {
    Style s;
    s.name = "menuLoop";
    s.bpm = 76.f;
    s.rootMidi = 60;
    s.lead = Instrument::Bell;
    s.percussion = false;
    s.leadDensity = 0.38f;
    s.volume = 0.55f;
    return s;
}

Style GameStyle() {
    Style s;
    s.name = "gameLoop";
    s.bpm = 96.f;
    s.rootMidi = 62;
    s.lead = Instrument::Pluck;
    s.percussion = true;
    s.leadDensity = 0.55f;
    s.volume = 0.5f;
    return s;
}

// ---------------------------------------------------------------- composing

Composer::Composer(Style style, uint64_t seed) : style_(std::move(style)), state_(seed * 0x9E3779B97F4A7C15ull + 1) {
    StartSection();
}

uint64_t Composer::Rand() {
    // xorshift64*: small, fast and the same on every machine.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

float Composer::Uniform() { return float(Rand() >> 40) / float(1ull << 24); }

void Composer::StartSection() {
    const auto& p = kProgressions[size_t(Pick(int(kProgressions.size())))];
    progression_.clear();
    // Half the sections take two bars a chord: the harmony breathes slower for a while.
    if (Uniform() < 0.5f) {
        for (int i = 0; i < kBarsPerSection; ++i) progression_.push_back(p[size_t(i % 4)]);
    } else {
        for (int i = 0; i < kBarsPerSection; ++i) progression_.push_back(p[size_t(i / 2)]);
    }
    // Every fourth section the key moves by a fourth or a fifth, kept within a fifth of home.
    if (section_ > 0 && section_ % 4 == 0) {
        key_ += Uniform() < 0.5f ? 5 : -5;
        if (key_ > 7) key_ -= 12;
        if (key_ < -7) key_ += 12;
    }
    motif_ = MakeMotif();
    answer_ = MakeMotif();
    sectionBar_ = 0;
    ++section_;
}

Composer::Motif Composer::MakeMotif() {
    Motif m;
    int degree = 7 + Pick(5);  // starts in the octave above the key's root
    for (int step = 0; step < 2 * kStepsPerBar; step += 2) {
        const bool strong = step % 8 == 0;
        const float chance = strong ? std::min(1.f, style_.leadDensity + 0.35f) : style_.leadDensity * 0.8f;
        if (step == 2 * kStepsPerBar - 2 || Uniform() >= chance) continue;  // the phrase ends on a breath
        m.steps.push_back(step);
        // Mostly steps, now and then a leap: a line a person could hum.
        int move = Uniform() < 0.75f ? (Pick(3) - 1) : (Pick(2) ? 2 : -2);
        degree = std::clamp(degree + move, 5, 14);
        m.degrees.push_back(degree);
    }
    if (m.steps.empty()) {
        m.steps.push_back(0);
        m.degrees.push_back(7);
    }
    return m;
}

Composer::Motif Composer::Vary(const Motif& m) {
    Motif v = m;
    for (size_t i = 0; i < v.degrees.size(); ++i)
        if (Uniform() < 0.3f) v.degrees[i] = std::clamp(v.degrees[i] + (Pick(2) ? 1 : -1), 5, 14);
    if (v.steps.size() > 2 && Uniform() < 0.3f) {  // drop one note
        size_t drop = size_t(Pick(int(v.steps.size())));
        v.steps.erase(v.steps.begin() + long(drop));
        v.degrees.erase(v.degrees.begin() + long(drop));
    }
    return v;
}

std::vector<Note> Composer::NextBar() {
    if (sectionBar_ >= kBarsPerSection) StartSection();
    const int chord = progression_[size_t(sectionBar_)];
    const int root = style_.rootMidi + key_;
    const int64_t barStep = int64_t(bar_) * kStepsPerBar;
    std::vector<Note> notes;

    // Pad: the chord, voiced close around middle C so changes glide rather than jump.
    const bool chordChanges = sectionBar_ == 0 || progression_[size_t(sectionBar_ - 1)] != chord;
    if (chordChanges) {
        int length = kStepsPerBar;
        for (int b = sectionBar_ + 1; b < kBarsPerSection && progression_[size_t(b)] == chord; ++b)
            length += kStepsPerBar;
        const float pans[3] = {-0.45f, 0.f, 0.45f};
        for (int i = 0; i < 3; ++i) {
            int midi = root - 12 + DegreeToSemitones(chord + 2 * i);
            while (midi < 52) midi += 12;
            while (midi > 67) midi -= 12;
            notes.push_back({barStep, length, midi, 0.55f, pans[i], Instrument::Pad});
        }
    }

    // Bass: root on the downbeat, the fifth or the root again halfway.
    const int bassRoot = root - 24 + DegreeToSemitones(chord);
    notes.push_back({barStep, 7, bassRoot, 0.8f, 0.f, Instrument::Bass});
    notes.push_back({barStep + 8, 6, Uniform() < 0.5f ? bassRoot + 7 : bassRoot, 0.6f, 0.f, Instrument::Bass});

    // Lead: motif, variation, motif, answer; each two bars.
    const int phrase = sectionBar_ / 2;
    const bool secondBar = sectionBar_ % 2 == 1;
    if (!secondBar) current_ = phrase == 3 ? answer_ : phrase == 1 ? Vary(motif_) : motif_;
    const Motif& current = current_;
    const bool rest = section_ % 5 == 0 && phrase < 2;  // now and then the melody sits a section half out
    if (!rest) {
        for (size_t i = 0; i < current.steps.size(); ++i) {
            int step = current.steps[i] - (secondBar ? kStepsPerBar : 0);
            if (step < 0 || step >= kStepsPerBar) continue;
            int degree = current.degrees[i];
            if (step % 8 == 0) degree = NearestChordTone(degree, chord);
            // The answer comes home: its last note is the key's root.
            if (phrase == 3 && secondBar && i + 1 == current.steps.size()) degree = 7;
            float pan = 0.25f * (Uniform() * 2.f - 1.f);
            float velocity = (step % 4 == 0 ? 0.8f : 0.6f) + 0.15f * Uniform();
            notes.push_back({barStep + step, 3, root + DegreeToSemitones(degree), velocity, pan, style_.lead});
        }
    }

    if (style_.percussion) {
        for (int step = 0; step < kStepsPerBar; ++step) {
            if (step % 8 == 0 && (step == 0 || Uniform() < 0.7f))
                notes.push_back({barStep + step, 1, 36, 0.7f, 0.f, Instrument::Kick});
            if (step % 4 == 2 || (step % 2 == 1 && Uniform() < 0.2f))
                notes.push_back({barStep + step, 1, 90, 0.35f + 0.25f * Uniform(), 0.3f, Instrument::Shaker});
        }
    }

    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.step < b.step; });
    ++sectionBar_;
    ++bar_;
    return notes;
}

// ---------------------------------------------------------------- rendering

namespace {

constexpr int kTableSize = 4096;

// Each entry holds the sine at its point and the step to the next one, so a lookup is one load
// of a pair and the interpolation one multiply-add.
struct SinePoint {
    float value, step;
};

const std::array<SinePoint, kTableSize>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> at{};
        for (int i = 0; i <= kTableSize; ++i) at[size_t(i)] = float(std::sin(2.0 * M_PI * double(i) / kTableSize));
        std::array<SinePoint, kTableSize> t{};
        for (size_t i = 0; i < size_t(kTableSize); ++i) t[i] = {at[i], at[i + 1] - at[i]};
        return t;
    }();
    return table;
}

// Sine of a non-negative phase in cycles, from the table. The whole cycles go with the index's
// high bits: for these phases the fraction comes out exactly as if they were taken off first.
inline float Sine(float cycles) {
    float pos = cycles * float(kTableSize);
    int i = int(pos);
    float f = pos - float(i);
    const SinePoint& p = SineTable()[size_t(i & (kTableSize - 1))];
    return p.value + p.step * f;
}

inline float Wrap(float cycles) { return cycles >= 1.f ? cycles - 1.f : cycles; }

float MidiHz(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

struct Voice {
    bool on = false;
    Instrument instrument{};
    float hz = 0.f, phase = 0.f, phase2 = 0.f;
    float amp = 0.f, ampDecay = 1.f;      // multiplicative per sample
    float index = 0.f, indexDecay = 1.f;  // FM brightness, falls over the note
    float attack = 0.f, attackStep = 1.f;
    int heldFrames = 0, releaseFrames = 1, age = 0;
    float left = 0.7f, right = 0.7f;
    float last = 0.f;  // the shaker's previous noise sample
    uint32_t noise = 22222;
};

}  // namespace

struct GenerativeMusic::Voices {
    std::array<Voice, 32> pool{};
    std::deque<Note> pending;
    int rate = 0;
    int64_t frame = 0;
    double framesPerStep = 0.0;
    int64_t nextStep = 0;  // step index due next
    std::vector<float> echoL, echoR;
    size_t echoAt = 0;
    float echoLowL = 0.f, echoLowR = 0.f;

    void Reset(int sampleRate, float bpm) {
        rate = sampleRate;
        framesPerStep = double(sampleRate) * 60.0 / double(bpm) / 4.0;
        // A dotted-eighth echo: it answers the melody off the beat.
        size_t echo = size_t(framesPerStep * 3.0);
        echoL.assign(echo, 0.f);
        echoR.assign(echo, 0.f);
        echoAt = 0;
    }

    void Start(const Note& n) {
        Voice* v = &pool[0];
        for (Voice& candidate : pool) {
            if (!candidate.on) {
                v = &candidate;
                break;
            }
            if (candidate.age > v->age) v = &candidate;  // all busy: the oldest gives way
        }
        *v = Voice{};
        v->on = true;
        v->instrument = n.instrument;
        v->hz = MidiHz(n.midi);
        const float sr = float(rate);
        auto decay = [sr](float seconds) { return std::exp(-1.f / (seconds * sr)); };
        const float held = float(n.lengthSteps) * float(framesPerStep);
        v->heldFrames = int(held);
        switch (n.instrument) {
            case Instrument::Pad:
                v->amp = 0.11f * n.velocity;
                v->attackStep = 1.f / (0.7f * sr);
                v->releaseFrames = int(1.2f * sr);
                break;
            case Instrument::Pluck:
                v->amp = 0.32f * n.velocity;
                v->ampDecay = decay(0.28f);
                v->index = 1.6f;
                v->indexDecay = decay(0.04f);
                v->attackStep = 1.f / (0.002f * sr);
                v->heldFrames = int(0.9f * sr);
                v->releaseFrames = int(0.05f * sr);
                break;
            case Instrument::Bell:
                v->amp = 0.22f * n.velocity;
                v->ampDecay = decay(0.9f);
                v->index = 1.8f;
                v->indexDecay = decay(0.35f);
                v->attackStep = 1.f / (0.003f * sr);
                v->heldFrames = int(2.5f * sr);
                v->releaseFrames = int(0.1f * sr);
                break;
            case Instrument::Bass:
                v->amp = 0.26f * n.velocity;
                v->ampDecay = decay(1.6f);
                v->attackStep = 1.f / (0.008f * sr);
                v->releaseFrames = int(0.12f * sr);
                break;
            case Instrument::Shaker:
                v->amp = 0.09f * n.velocity;
                v->ampDecay = decay(0.03f);
                v->attackStep = 1.f;
                v->heldFrames = int(0.15f * sr);
                v->releaseFrames = 1;
                v->noise = uint32_t(nextStep * 2654435761u) | 1u;
                break;
            case Instrument::Kick:
                v->amp = 0.34f * n.velocity;
                v->ampDecay = decay(0.16f);
                v->index = 1.f;  // here: the pitch drop
                v->indexDecay = decay(0.025f);
                v->attackStep = 1.f;
                v->heldFrames = int(0.6f * sr);
                v->releaseFrames = 1;
                break;
        }
        const float angle = (std::clamp(n.pan, -1.f, 1.f) + 1.f) * float(M_PI) * 0.25f;  // equal-power pan
        v->left = std::cos(angle);
        v->right = std::sin(angle);
    }

    // Adds `n` samples of one voice into the mix; the voice switches off once it has died away.
    void Mix(Voice& v, float* l, float* r, int n) {
        switch (v.instrument) {
            case Instrument::Pad:
                // Two voices a few cents apart and a soft octave: the chorus of a warm pad.
                return MixWith<false>(v, l, r, n, [](Voice& x, float inc) {
                    float out = 0.5f * Sine(x.phase) + 0.5f * Sine(x.phase2) + 0.12f * Sine(2.f * x.phase);
                    x.phase = Wrap(x.phase + inc * 1.0023f);
                    x.phase2 = Wrap(x.phase2 + inc * 0.9977f);
                    return out;
                });
            case Instrument::Pluck:
                return MixWith(v, l, r, n, [](Voice& x, float inc) {
                    float out = Sine(x.phase + 1.f + x.index * Sine(4.f * x.phase) * 0.16f);
                    x.phase = Wrap(x.phase + inc);
                    return out;
                });
            case Instrument::Bell:
                return MixWith(v, l, r, n, [](Voice& x, float inc) {
                    float out = Sine(x.phase + 1.f + x.index * Sine(3.5f * x.phase) * 0.16f);
                    x.phase = Wrap(x.phase + inc);
                    return out;
                });
            case Instrument::Bass:
                return MixWith<false>(v, l, r, n, [](Voice& x, float inc) {
                    float out = Sine(x.phase) + 0.22f * Sine(2.f * x.phase);
                    x.phase = Wrap(x.phase + inc);
                    return out;
                });
            case Instrument::Shaker:
                return MixWith<false>(v, l, r, n, [](Voice& x, float) {
                    x.noise ^= x.noise << 13;
                    x.noise ^= x.noise >> 17;
                    x.noise ^= x.noise << 5;
                    float white = float(int32_t(x.noise)) / 2147483648.f;
                    float out = white - x.last;  // a first difference: the hiss without the rumble
                    x.last = white;
                    return out;
                });
            case Instrument::Kick: {
                const float perSecond = 1.f / float(rate);
                return MixWith(v, l, r, n, [perSecond](Voice& x, float) {
                    float out = Sine(x.phase);
                    x.phase = Wrap(x.phase + (48.f + 80.f * x.index) * perSecond);
                    return out;
                });
            }
        }
    }

    // The same sum, sample for sample, as asking every sample where the note is, but asked once
    // a stretch: the attack, the held part after it (where the envelope is the amplitude alone,
    // since a finished attack stays exactly 1) and the release. The voice is worked on as a
    // copy the mix cannot alias, or every store to the mix would reload its phases.
    // `UsesIndex` drops the brightness fall for the instruments that have none (a multiply by 1).
    template <bool UsesIndex = true, class Osc>
    void MixWith(Voice& v, float* l, float* r, int n, Osc osc) {
        const float inc = v.hz / float(rate);
        Voice x = v;
        // One sample at envelope `env`, then the note's fall: the same in every stretch.
        const auto emit = [&x, &osc, inc, l, r](int k, float env) {
            float out = osc(x, inc) * env;
            x.amp *= x.ampDecay;
            if constexpr (UsesIndex) x.index *= x.indexDecay;
            l[k] += out * x.left;
            r[k] += out * x.right;
        };
        int i = 0;
        while (i < n) {
            if (x.age < x.heldFrames) {
                const int end = i + std::min(n - i, x.heldFrames - x.age);
                if (x.attack >= 1.f) {
                    for (int k = i; k < end; ++k) emit(k, x.amp);
                } else {
                    for (int k = i; k < end; ++k) {
                        x.attack = std::min(1.f, x.attack + x.attackStep);
                        emit(k, x.amp * x.attack);
                    }
                }
                x.age += end - i;
                i = end;
                continue;
            }
            int into = x.age - x.heldFrames;
            if (into >= x.releaseFrames) {
                x.on = false;
                v = x;
                return;
            }
            const int end = i + std::min(n - i, x.releaseFrames - into);
            const float releaseFrames = float(x.releaseFrames);
            for (int k = i; k < end; ++k, ++into) {
                x.attack = std::min(1.f, x.attack + x.attackStep);
                float env = x.amp * x.attack;
                env *= 1.f - float(into) / releaseFrames;
                emit(k, env);
            }
            x.age += end - i;
            i = end;
        }
        if (x.amp < 1e-5f && x.attack >= 1.f) x.on = false;
        v = x;
    }
};

GenerativeMusic::GenerativeMusic(Style style, uint64_t seed)
    : name_(style.name), composer_(std::move(style), seed), voices_(std::make_unique<Voices>()) {}

GenerativeMusic::~GenerativeMusic() = default;

void GenerativeMusic::Render(float* stereo, int frames, int sampleRate) {
    Voices& vs = *voices_;
    if (sampleRate <= 0 || frames <= 0) return;
    if (vs.rate != sampleRate) vs.Reset(sampleRate, composer_.style().bpm);
    const float volume = composer_.style().volume;
    // A rational tanh: a soft ceiling instead of a clip if many voices meet.
    auto soft = [](float x) {
        x = std::clamp(x, -3.f, 3.f);
        return x * (27.f + x * x) / (27.f + 9.f * x * x);
    };
    float l[256], r[256];
    int done = 0;
    while (done < frames) {
        // The sequencer: at each 16th-note boundary start what the score has there.
        while (double(vs.frame) >= double(vs.nextStep) * vs.framesPerStep) {
            if (vs.nextStep % kStepsPerBar == 0)
                for (const Note& n : composer_.NextBar()) vs.pending.push_back(n);
            while (!vs.pending.empty() && vs.pending.front().step <= vs.nextStep) {
                vs.Start(vs.pending.front());
                vs.pending.pop_front();
            }
            ++vs.nextStep;
        }
        // Render up to the next step boundary in one block, voice by voice.
        const auto toStep = int64_t(std::ceil(double(vs.nextStep) * vs.framesPerStep)) - vs.frame;
        const int n = int(std::clamp<int64_t>(toStep, 1, std::min<int64_t>(256, frames - done)));
        std::fill(l, l + n, 0.f);
        std::fill(r, r + n, 0.f);
        for (Voice& v : vs.pool)
            if (v.on) vs.Mix(v, l, r, n);
        for (int i = 0; i < n; ++i) {
            // Ping-pong echo with a darkened return, so it adds space without mud.
            float dl = vs.echoL[vs.echoAt], dr = vs.echoR[vs.echoAt];
            vs.echoLowL += 0.35f * (dl - vs.echoLowL);
            vs.echoLowR += 0.35f * (dr - vs.echoLowR);
            vs.echoL[vs.echoAt] = r[i] * 0.5f + vs.echoLowR * 0.38f;
            vs.echoR[vs.echoAt] = l[i] * 0.5f + vs.echoLowL * 0.38f;
            if (++vs.echoAt == vs.echoL.size()) vs.echoAt = 0;
            stereo[2 * (done + i)] = soft((l[i] + 0.3f * dl) * volume);
            stereo[2 * (done + i) + 1] = soft((r[i] + 0.3f * dr) * volume);
        }
        vs.frame += n;
        done += n;
    }
}

}  // namespace music
