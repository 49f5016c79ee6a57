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

// A voice works on this many samples at a time: every loop over a stretch has the same count,
// so the compiler turns it into a few samples at once, and nothing in it asks what stage of
// its note a voice is in.
constexpr int kStretch = 16;

// sin(2π·cycles) for a phase of zero or more: the nearest whole cycle taken off, folded onto a
// quarter turn, then an odd polynomial (within 2e-7 of the sine in floats, closer than a
// 4096-point table). No branch and no table, so a stretch of them is worked out side by side.
inline float Sine(float cycles) {
    float x = cycles - float(int(cycles + 0.5f));  // [-0.5, 0.5]
    x = std::min(x, 0.5f - x);                     // the sine is the same mirrored about a quarter turn
    x = std::max(x, -0.5f - x);
    const float x2 = x * x;
    return x * (6.28318516f + x2 * (-41.3416550f + x2 * (81.6010038f + x2 * (-76.5497775f + x2 * 39.5366728f))));
}

inline float Wrap(float cycles) { return cycles - float(int(cycles)); }

float MidiHz(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

// A pure tone made by turning a point round a circle: the sine and cosine k samples on are the
// point turned by k steps, from a table of those turns made when the note starts. Each stretch
// turns the point on and sets it back on the circle, so neither its pitch nor its level drifts.
struct Turning {
    std::array<float, kStretch + 1> cosK{}, sinK{};
    float c = 1.f, s = 0.f;  // at the voice's next sample: the tone starts at its zero crossing

    void Set(float cyclesPerSample) {
        for (size_t k = 0; k <= size_t(kStretch); ++k) {
            const double angle = 2.0 * M_PI * double(cyclesPerSample) * double(k);
            cosK[k] = float(std::cos(angle));
            sinK[k] = float(std::sin(angle));
        }
    }
    float SinAt(int k) const { return s * cosK[size_t(k)] + c * sinK[size_t(k)]; }
    float CosAt(int k) const { return c * cosK[size_t(k)] - s * sinK[size_t(k)]; }
    void Advance(int count) {
        const float nc = CosAt(count), ns = SinAt(count);
        const float back = 1.5f - 0.5f * (nc * nc + ns * ns);  // one Newton step to length 1
        c = nc * back;
        s = ns * back;
    }
};

struct Voice {
    bool on = false;
    Instrument instrument{};
    float inc = 0.f;                 // cycles a sample
    float phase = 0.f;               // at the voice's next sample
    std::array<Turning, 2> tones{};  // the pure tones of a pad or a bass
    float amp = 0.f, index = 0.f;    // likewise; index is the FM brightness, which falls over the note
    // How far the amplitude and the brightness have fallen k samples on (decay^k), and for the
    // kick the brightness summed over those k samples: what its pitch drop adds to the phase.
    std::array<float, kStretch + 1> ampFall{}, indexFall{}, indexSum{};
    float attackStep = 1.f;
    int heldFrames = 0, releaseFrames = 1, age = 0;
    float left = 0.7f, right = 0.7f;
    float last = 0.f;  // the shaker's previous noise sample
    uint32_t noise = 22222;

    void Falls(float ampDecay, float indexDecay) {
        float a = 1.f, i = 1.f, sum = 0.f;
        for (size_t k = 0; k <= size_t(kStretch); ++k) {
            ampFall[k] = a;
            indexFall[k] = i;
            indexSum[k] = sum;
            sum += i;
            a *= ampDecay;
            i *= indexDecay;
        }
    }
};

// The oscillator of each instrument, as `count` samples from the voice's phases, and the
// phases moved on past them.
struct PadOsc {
    // Two voices a few cents apart and a soft octave of the first (sin 2x = 2 sin x cos x): the
    // chorus of a warm pad.
    static void Fill(Voice& v, float* out, int count) {
        const Turning &a = v.tones[0], &b = v.tones[1];
        for (int k = 0; k < count; ++k) {
            const float sa = a.SinAt(k), ca = a.CosAt(k);
            out[k] = 0.5f * sa + 0.5f * b.SinAt(k) + 0.24f * sa * ca;
        }
        v.tones[0].Advance(count);
        v.tones[1].Advance(count);
    }
};

// A sine whose phase is bent by a sine `ratio` times as fast: a pluck or a bell, brighter at
// its start. The bender starts again with every cycle of the tone: for the bell's 3.5 that is
// part of its colour.
template <int RatioTimesTwo>
struct FmOsc {
    static void Fill(Voice& v, float* out, int count) {
        constexpr float ratio = float(RatioTimesTwo) * 0.5f;
        const float inc = v.inc, p0 = v.phase, depth = v.index * 0.16f;
        if constexpr (RatioTimesTwo % 2 == 0) {
            // A whole ratio bends the same way in every cycle: the bender is a pure tone.
            const Turning& bender = v.tones[0];
            for (int k = 0; k < count; ++k)
                out[k] = Sine(p0 + float(k) * inc + 1.f + depth * v.indexFall[size_t(k)] * bender.SinAt(k));
            v.tones[0].Advance(count);
        } else {
            for (int k = 0; k < count; ++k) {
                const float p = Wrap(p0 + float(k) * inc);
                out[k] = Sine(p + 1.f + depth * v.indexFall[size_t(k)] * Sine(ratio * p));
            }
        }
        v.phase = Wrap(p0 + float(count) * inc);
    }
};

// The pluck's bender turns four times a cycle, the bell's three and a half.
using PluckOsc = FmOsc<8>;
using BellOsc = FmOsc<7>;

struct BassOsc {
    static void Fill(Voice& v, float* out, int count) {
        const Turning& a = v.tones[0];
        for (int k = 0; k < count; ++k) {
            const float sa = a.SinAt(k);
            out[k] = sa + 0.44f * sa * a.CosAt(k);
        }
        v.tones[0].Advance(count);
    }
};

struct ShakerOsc {
    static void Fill(Voice& v, float* out, int count) {
        for (int k = 0; k < count; ++k) {
            v.noise ^= v.noise << 13;
            v.noise ^= v.noise >> 17;
            v.noise ^= v.noise << 5;
            const float white = float(int32_t(v.noise)) / 2147483648.f;
            out[k] = white - v.last;  // a first difference: the hiss without the rumble
            v.last = white;
        }
    }
};

// A sine falling from 128 Hz to 48 as the brightness falls: the thump of a soft kick.
struct KickOsc {
    static void Fill(Voice& v, float* out, int count) {
        const float p0 = v.phase, base = 48.f * v.inc, drop = 80.f * v.inc * v.index;  // v.inc: 1 Hz in cycles
        for (int k = 0; k < count; ++k) out[k] = Sine(p0 + float(k) * base + drop * v.indexSum[size_t(k)]);
        v.phase = Wrap(p0 + float(count) * base + drop * v.indexSum[size_t(count)]);
    }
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
        const float sr = float(rate);
        v->inc = MidiHz(n.midi) / sr;
        auto decay = [sr](float seconds) { return std::exp(-1.f / (seconds * sr)); };
        const float held = float(n.lengthSteps) * float(framesPerStep);
        v->heldFrames = int(held);
        float ampDecay = 1.f, indexDecay = 1.f;
        switch (n.instrument) {
            case Instrument::Pad:
                v->tones[0].Set(v->inc * 1.0023f);
                v->tones[1].Set(v->inc * 0.9977f);
                v->amp = 0.11f * n.velocity;
                v->attackStep = 1.f / (0.7f * sr);
                v->releaseFrames = int(1.2f * sr);
                break;
            case Instrument::Pluck:
                v->tones[0].Set(v->inc * 4.f);
                v->amp = 0.32f * n.velocity;
                ampDecay = decay(0.28f);
                v->index = 1.6f;
                indexDecay = decay(0.04f);
                v->attackStep = 1.f / (0.002f * sr);
                v->heldFrames = int(0.9f * sr);
                v->releaseFrames = int(0.05f * sr);
                break;
            case Instrument::Bell:
                v->amp = 0.22f * n.velocity;
                ampDecay = decay(0.9f);
                v->index = 1.8f;
                indexDecay = decay(0.35f);
                v->attackStep = 1.f / (0.003f * sr);
                v->heldFrames = int(2.5f * sr);
                v->releaseFrames = int(0.1f * sr);
                break;
            case Instrument::Bass:
                v->tones[0].Set(v->inc);
                v->amp = 0.26f * n.velocity;
                ampDecay = decay(1.6f);
                v->attackStep = 1.f / (0.008f * sr);
                v->releaseFrames = int(0.12f * sr);
                break;
            case Instrument::Shaker:
                v->amp = 0.09f * n.velocity;
                ampDecay = decay(0.03f);
                v->attackStep = 1.f;
                v->heldFrames = int(0.15f * sr);
                v->releaseFrames = 1;
                v->noise = uint32_t(nextStep * 2654435761u) | 1u;
                break;
            case Instrument::Kick:
                v->amp = 0.34f * n.velocity;
                ampDecay = decay(0.16f);
                v->inc = 1.f / sr;
                v->index = 1.f;  // here: the pitch drop
                indexDecay = decay(0.025f);
                v->attackStep = 1.f;
                v->heldFrames = int(0.6f * sr);
                v->releaseFrames = 1;
                break;
        }
        v->releaseFrames = std::max(1, v->releaseFrames);  // a device at a few hertz still ends its notes
        v->Falls(ampDecay, indexDecay);
        const float angle = (std::clamp(n.pan, -1.f, 1.f) + 1.f) * float(M_PI) * 0.25f;  // equal-power pan
        v->left = std::cos(angle);
        v->right = std::sin(angle);
    }

    // Adds `n` samples of one voice into the mix; the voice switches off once it has died away.
    static void Mix(Voice& v, float* l, float* r, int n) {
        switch (v.instrument) {
            case Instrument::Pad: return MixWith<PadOsc>(v, l, r, n);
            case Instrument::Pluck: return MixWith<PluckOsc>(v, l, r, n);
            case Instrument::Bell: return MixWith<BellOsc>(v, l, r, n);
            case Instrument::Bass: return MixWith<BassOsc>(v, l, r, n);
            case Instrument::Shaker: return MixWith<ShakerOsc>(v, l, r, n);
            case Instrument::Kick: return MixWith<KickOsc>(v, l, r, n);
        }
    }

    // The note's whole envelope at every sample, as one expression: the attack's rise, the
    // note's fall and the release's ramp, each cut to 0..1. Its stages cost nothing to switch
    // between, and a voice is never past its release.
    template <class Osc>
    static void MixWith(Voice& v, float* l, float* r, int n) {
        const int sounding = std::min(n, v.heldFrames + v.releaseFrames - v.age);
        int i = 0;
        for (; i + kStretch <= sounding; i += kStretch) Stretch<Osc>(v, l + i, r + i, kStretch);
        if (i < sounding) Stretch<Osc>(v, l + i, r + i, sounding - i);
        const bool attacked = float(v.age) * v.attackStep >= 1.f;
        if (v.age >= v.heldFrames + v.releaseFrames || (v.amp < 1e-5f && attacked)) v.on = false;
    }

    template <class Osc>
    [[gnu::always_inline]] static inline void Stretch(Voice& v, float* __restrict l, float* __restrict r, int count) {
        float out[kStretch];
        Osc::Fill(v, out, count);
        const float age = float(v.age), end = float(v.heldFrames + v.releaseFrames);
        const float perRelease = 1.f / float(v.releaseFrames), attackStep = v.attackStep;
        const float amp = v.amp, toLeft = v.left, toRight = v.right;
        for (int k = 0; k < count; ++k) {
            const float at = age + float(k);
            const float attack = std::min(1.f, (at + 1.f) * attackStep);
            const float release = std::clamp((end - at) * perRelease, 0.f, 1.f);
            const float s = out[k] * amp * v.ampFall[size_t(k)] * attack * release;
            l[k] += s * toLeft;
            r[k] += s * toRight;
        }
        v.amp *= v.ampFall[size_t(count)];
        v.index *= v.indexFall[size_t(count)];
        v.age += count;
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
        // Ping-pong echo with a darkened return, so it adds space without mud. Worked on in
        // locals: stores to the output could otherwise be the echo's own state.
        float* echoL = vs.echoL.data();
        float* echoR = vs.echoR.data();
        const size_t echoSize = vs.echoL.size();
        size_t at = vs.echoAt;
        float lowL = vs.echoLowL, lowR = vs.echoLowR;
        for (int i = 0; i < n; ++i) {
            const float dl = echoL[at], dr = echoR[at];
            lowL += 0.35f * (dl - lowL);
            lowR += 0.35f * (dr - lowR);
            echoL[at] = r[i] * 0.5f + lowR * 0.38f;
            echoR[at] = l[i] * 0.5f + lowL * 0.38f;
            if (++at == echoSize) at = 0;
            l[i] += 0.3f * dl;
            r[i] += 0.3f * dr;
        }
        vs.echoAt = at;
        vs.echoLowL = lowL;
        vs.echoLowR = lowR;
        float* out = stereo + 2 * size_t(done);
        for (int i = 0; i < n; ++i) {
            out[2 * i] = soft(l[i] * volume);
            out[2 * i + 1] = soft(r[i] * volume);
        }
        vs.frame += n;
        done += n;
    }
}

}  // namespace music
