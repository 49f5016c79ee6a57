#include "game/sound/SfxClips.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/audio/Noise.h"
#include "engine/audio/Synth.h"

using namespace engine::synth;

namespace {
// Varied effects are heard at about 0.8 of their pitch, clicks at about 0.65: voicing them
// this much higher puts them where they are meant to be heard.
constexpr float kVariedLift = 1.25f;
constexpr float kClickLift = 1.5f;

Buffer Scaled(Buffer b, float peak) {
    NormalizePeak(b, peak);
    return b;
}

// A decaying part cut off at its length would click however quiet its tail; this lands it.
void EndSoftly(Buffer& b) {
    const float seconds = float(b.size()) / float(kSampleRate);
    FadeEdges(b, 0.f, std::min(0.05f, 0.25f * seconds));
}

// A struck sine whose pitch jumps a little on the hit: the body of a pop or a click.
Buffer Blip(Ramp hz, float halfLife, float seconds, float attack = 0.001f) {
    Buffer b = Tone(Wave::Sine, hz, seconds);
    Shape(b, Decay{attack, halfLife});
    EndSoftly(b);
    return b;
}

// A tiny bright bell: a flash of odd harmonics (FM at twice the pitch) that melts to a sine.
Buffer Tink(float hz, float halfLife, float seconds) {
    Buffer b = Fm(hz, 2.f, Ramp(1.2f, 0.f, 0.05f, RampShape::Linear), seconds);
    Shape(b, Decay{0.001f, halfLife});
    EndSoftly(b);
    return b;
}

// An FM bell: an inharmonic `ratio` and a falling index make a bright strike with a soft tail.
Buffer Bell(float hz, float ratio, float index, float halfLife, float seconds) {
    Buffer b = Fm(hz, ratio, Ramp(index, index * 0.15f, seconds), seconds);
    Shape(b, Decay{0.002f, halfLife});
    EndSoftly(b);
    return b;
}

// A held voice: a band-limited square softened by a closing low-pass, a triangle under it for body.
Buffer Brass(float hz, const Adsr& env, float gate, float brightness) {
    const float seconds = env.Length(gate);
    Buffer b = Tone(Wave::Square, hz, seconds);
    Filter(b, FilterType::LowPass, Ramp(brightness, brightness * 0.5f, seconds), kFlatQ);
    MixInto(b, Tone(Wave::Triangle, hz, seconds), 0.8f);
    Shape(b, env, gate);
    return b;
}

// A warm sustained voice: two slightly detuned triangles beating gently, a sine an octave down.
Buffer Pad(float hz, const Adsr& env, float gate) {
    const float seconds = env.Length(gate);
    Buffer b = Tone(Wave::Triangle, hz * 1.0023f, seconds);
    MixInto(b, Tone(Wave::Triangle, hz / 1.0023f, seconds));
    MixInto(b, Tone(Wave::Sine, hz * 0.5f, seconds), 0.5f);
    Shape(b, env, gate);
    return b;
}

// Short bursts of filtered noise in quick succession: the crackle of candy breaking.
Buffer Crunch(int grains, float centreHz, float spacing, float seconds, uint64_t seed) {
    Buffer out(SampleCount(seconds), 0.f);
    Noise jitter(seed ^ 0x5eedu);
    float at = 0.f;
    for (int g = 0; g < grains; ++g) {
        Buffer grain = NoiseBurst(NoiseColor::White, 0.03f, seed + uint64_t(g));
        Filter(grain, FilterType::BandPass, centreHz * (0.85f + 0.3f * jitter.Unit()), 1.4f);
        Shape(grain, Decay{0.0005f, 0.004f});
        EndSoftly(grain);
        MixInto(out, Scaled(std::move(grain), 1.f), 1.f - 0.6f * float(g) / float(grains), at);
        at += spacing * (0.7f + 0.6f * jitter.Unit());
    }
    out.resize(SampleCount(seconds));
    return out;
}

// ---- the effects ----

engine::AudioClipPtr GemPop(const char* name, int level) {
    // Each step up adds one more crackle, a higher body and crunch, and one more glint.
    static constexpr std::array<float, 4> kBody{560.f, 660.f, 780.f, 920.f};
    static constexpr std::array<float, 4> kCrunch{1900.f, 2700.f, 3700.f, 5000.f};
    static constexpr std::array<float, 3> kGlints{2794.f, 3520.f, 4699.f};
    const float seconds = 0.24f + 0.03f * float(level);

    const float body = kBody[size_t(level)] * kVariedLift;
    Buffer mix = Scaled(Blip(Ramp(body, body * 1.7f, 0.03f), 0.022f, seconds), 1.f);
    MixInto(mix, Crunch(3 + level, kCrunch[size_t(level)] * kVariedLift, 0.016f, seconds, 100 + uint64_t(level)),
            0.35f + 0.08f * float(level), 0.004f);
    for (int g = 0; g < level; ++g)
        MixInto(mix, Scaled(Tink(kGlints[size_t(g)] * kVariedLift, 0.03f, 0.18f), 1.f), 0.3f,
                0.03f + 0.035f * float(g));
    mix.resize(SampleCount(seconds));
    return Render(name, std::move(mix), {.peak = 0.8f, .fadeIn = 0.001f, .fadeOut = 0.02f});
}

engine::AudioClipPtr Explode() {
    constexpr float seconds = 0.62f;
    // A falling sine thump, rounded until it grows soft overtones, under a noise cloud whose
    // top closes quickly: a boom that is felt more than it bites. Phone speakers give little
    // below 200 Hz, so the overtones and the cloud's low middle carry most of it there.
    Buffer thump = Tone(Wave::Sine, Ramp(170.f, 50.f, 0.35f), seconds);
    MixInto(thump, Tone(Wave::Sine, Ramp(340.f, 100.f, 0.3f), seconds), 0.35f);
    Shape(thump, Decay{0.004f, 0.11f});
    Saturate(thump, 3.f);

    Buffer cloud = NoiseBurst(NoiseColor::Pink, seconds, 7);
    Filter(cloud, FilterType::LowPass, Ramp(3000.f, 200.f, 0.4f), kFlatQ);
    Shape(cloud, Decay{0.006f, 0.09f});

    Buffer mix = Scaled(std::move(thump), 1.f);
    MixInto(mix, Scaled(std::move(cloud), 1.f), 0.9f);
    return Render("explodeSound", std::move(mix), {.peak = 0.85f, .fadeIn = 0.002f, .fadeOut = 0.1f});
}

engine::AudioClipPtr Stone() {
    constexpr float seconds = 0.26f;
    // A click rings a few stiff resonances that are not harmonics of each other, which is
    // what makes a knock sound like rock rather than a drum.
    Buffer strike = NoiseBurst(NoiseColor::White, seconds, 11);
    Shape(strike, Decay{0.0002f, 0.0012f});
    Buffer knock(strike.size(), 0.f);
    for (auto [hz, q, level] :
         {std::array{760.f, 30.f, 1.f}, std::array{1730.f, 26.f, 0.7f}, std::array{2950.f, 20.f, 0.4f}}) {
        Buffer mode = strike;
        Filter(mode, FilterType::BandPass, hz * kVariedLift, q);
        MixInto(knock, Scaled(std::move(mode), level));
    }
    Buffer mix = Scaled(std::move(knock), 1.f);
    MixInto(mix, Scaled(Blip(Ramp(260.f * kVariedLift, 150.f * kVariedLift, 0.04f), 0.014f, seconds), 1.f), 0.5f);
    // A little gravel trickling after the hit.
    Buffer grit = Crunch(3, 2000.f, 0.03f, 0.18f, 12);
    Filter(grit, FilterType::LowPass, 4000.f);
    MixInto(mix, grit, 0.07f, 0.02f);
    mix.resize(SampleCount(seconds));
    return Render("stoneSound", std::move(mix), {.peak = 0.8f, .fadeIn = 0.0005f, .fadeOut = 0.03f});
}

engine::AudioClipPtr RoundOver() {
    // A bright four-note run up the major chord, landing on a held chord with glints on top.
    Buffer mix;
    const Adsr step{.attack = 0.004f, .decay = 0.06f, .sustain = 0.55f, .release = 0.06f};
    const std::array<float, 4> run{72.f, 76.f, 79.f, 84.f};
    for (size_t i = 0; i < run.size(); ++i)
        MixInto(mix, Brass(NoteHz(run[i]), step, 0.08f, 3200.f), 0.5f, 0.09f * float(i));

    const Adsr hold{.attack = 0.006f, .decay = 0.25f, .sustain = 0.45f, .release = 0.45f};
    const float chordAt = 0.38f;
    for (float note : {72.f, 79.f, 84.f, 88.f, 91.f})
        MixInto(mix, Brass(NoteHz(note), hold, 0.55f, 2600.f), 0.3f, chordAt);
    for (float note : {84.f, 91.f}) MixInto(mix, Bell(NoteHz(note), 2.f, 2.f, 0.18f, 0.9f), 0.2f, chordAt);
    const std::array<float, 3> glints{96.f, 100.f, 103.f};
    for (size_t i = 0; i < glints.size(); ++i)
        MixInto(mix, Scaled(Tink(NoteHz(glints[i]), 0.05f, 0.3f), 1.f), 0.12f, chordAt + 0.08f + 0.09f * float(i));
    return Render("roundOverSound", std::move(mix), {.peak = 0.75f, .fadeIn = 0.002f, .fadeOut = 0.1f});
}

engine::AudioClipPtr GameOver() {
    // Three soft notes stepping down the chord; the last one sinks a little as it fades.
    Buffer mix;
    const Adsr soft{.attack = 0.02f, .decay = 0.12f, .sustain = 0.6f, .release = 0.12f};
    const std::array<float, 3> notes{67.f, 64.f, 60.f};
    for (size_t i = 0; i < 2; ++i) {
        Buffer n = Pad(NoteHz(notes[i]), soft, 0.2f);
        Filter(n, FilterType::LowPass, 1800.f);
        MixInto(mix, n, 0.5f, 0.26f * float(i));
    }
    const Adsr last{.attack = 0.02f, .decay = 0.2f, .sustain = 0.55f, .release = 0.45f};
    const float gate = 0.45f;
    const float seconds = last.Length(gate);
    Buffer tail = Tone(Wave::Triangle, Ramp(NoteHz(notes[2]), NoteHz(notes[2] - 1.5f), seconds), seconds);
    MixInto(tail, Tone(Wave::Sine, Ramp(NoteHz(notes[2] - 12.f), NoteHz(notes[2] - 13.5f), seconds), seconds), 0.5f);
    Filter(tail, FilterType::LowPass, Ramp(1800.f, 700.f, seconds));
    Shape(tail, last, gate);
    MixInto(mix, tail, 0.55f, 0.52f);
    return Render("gameOverSound", std::move(mix), {.peak = 0.7f, .fadeIn = 0.004f, .fadeOut = 0.12f});
}

engine::AudioClipPtr Word() {
    constexpr float seconds = 0.72f;
    // A glass chime struck once, with a quick upward ripple of glints and a breath of glitter.
    const float lift = kVariedLift;
    Buffer mix = Scaled(Bell(NoteHz(91.f) * lift, 1.4f, 2.5f, 0.13f, seconds), 1.f);
    MixInto(mix, Scaled(Bell(NoteHz(79.f) * lift, 2.f, 1.2f, 0.16f, seconds), 1.f), 0.45f);
    const std::array<float, 5> ripple{84.f, 86.f, 88.f, 91.f, 93.f};
    for (size_t i = 0; i < ripple.size(); ++i)
        MixInto(mix, Scaled(Tink(NoteHz(ripple[i]) * lift, 0.035f, 0.2f), 1.f), 0.28f, 0.02f + 0.035f * float(i));
    Buffer glitter = NoiseBurst(NoiseColor::White, 0.4f, 21);
    Filter(glitter, FilterType::HighPass, 7000.f);
    Shape(glitter, Adsr{.attack = 0.03f, .decay = 0.1f, .sustain = 0.3f, .release = 0.2f}, 0.15f);
    MixInto(mix, Scaled(std::move(glitter), 1.f), 0.08f, 0.02f);
    mix.resize(SampleCount(seconds));
    return Render("wordSound", std::move(mix), {.peak = 0.75f, .fadeIn = 0.001f, .fadeOut = 0.12f});
}

engine::AudioClipPtr Lollipop() {
    // Air rushing past (noise through a band that sweeps up and swells), then a twinkle.
    const Adsr swell{.attack = 0.16f, .decay = 0.08f, .sustain = 0.6f, .release = 0.18f};
    const float gate = 0.24f;
    Buffer whoosh = NoiseBurst(NoiseColor::Pink, swell.Length(gate), 31);
    Filter(whoosh, FilterType::BandPass, Ramp(450.f, 3800.f, 0.34f), 1.6f);
    Shape(whoosh, swell, gate);
    Buffer mix = Scaled(std::move(whoosh), 1.f);

    const std::array<float, 4> twinkle{96.f, 100.f, 98.f, 103.f};
    for (size_t i = 0; i < twinkle.size(); ++i)
        MixInto(mix, Scaled(Tink(NoteHz(twinkle[i]) * kVariedLift, 0.05f, 0.28f), 1.f), 0.4f, 0.2f + 0.07f * float(i));
    return Render("lollipopSound", std::move(mix), {.peak = 0.75f, .fadeIn = 0.002f, .fadeOut = 0.08f});
}

engine::AudioClipPtr StartButton() {
    // A bright tone swooping up an octave and a half, a fifth above it, and a ding on arrival.
    const Adsr env{.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.16f};
    const float gate = 0.22f;
    const float seconds = env.Length(gate);
    const Ramp glide(330.f, 990.f, 0.18f);
    Buffer lead = Tone(Wave::Square, glide, seconds);
    Buffer fifth = Tone(Wave::Saw, Ramp(glide.from * 1.5f, glide.to * 1.5f, glide.seconds), seconds);
    MixInto(lead, fifth, 0.35f);
    Filter(lead, FilterType::LowPass, Ramp(1500.f, 5000.f, 0.18f), 0.9f);
    Shape(lead, env, gate);
    Buffer mix = Scaled(std::move(lead), 1.f);
    MixInto(mix, Scaled(Bell(NoteHz(88.f), 2.f, 1.5f, 0.08f, 0.3f), 1.f), 0.45f, 0.17f);
    return Render("startButtonSound", std::move(mix), {.peak = 0.75f, .fadeIn = 0.002f, .fadeOut = 0.06f});
}

engine::AudioClipPtr GameStart() {
    // "Ta-da": two plucked pick-up notes and a warm chord with a bell on top.
    Buffer mix;
    const Adsr pluck{.attack = 0.004f, .decay = 0.08f, .sustain = 0.3f, .release = 0.08f};
    MixInto(mix, Pad(NoteHz(67.f), pluck, 0.07f), 0.5f, 0.f);
    MixInto(mix, Pad(NoteHz(72.f), pluck, 0.07f), 0.5f, 0.11f);
    const Adsr chord{.attack = 0.015f, .decay = 0.25f, .sustain = 0.5f, .release = 0.4f};
    const float chordAt = 0.23f;
    for (float note : {60.f, 64.f, 67.f, 72.f}) MixInto(mix, Pad(NoteHz(note), chord, 0.4f), 0.3f, chordAt);
    MixInto(mix, Bell(NoteHz(84.f), 1.f, 1.8f, 0.2f, 0.8f), 0.25f, chordAt);
    MixInto(mix, Bell(NoteHz(88.f), 1.f, 1.4f, 0.18f, 0.7f), 0.15f, chordAt + 0.06f);
    Filter(mix, FilterType::LowPass, 5000.f);
    return Render("gameStartSound", std::move(mix), {.peak = 0.75f, .fadeIn = 0.002f, .fadeOut = 0.1f});
}

engine::AudioClipPtr Click(const char* name, float hz, float halfLife, float tickHz, float peak) {
    // A short sine tap with a breath of noise for the tick of the finger.
    const float seconds = halfLife * 8.f;
    Buffer mix = Scaled(Blip(Ramp(hz * 1.6f, hz, 0.01f), halfLife, seconds, 0.0005f), 1.f);
    Buffer tick = NoiseBurst(NoiseColor::White, 0.01f, 41);
    Filter(tick, FilterType::BandPass, tickHz, 1.2f);
    Shape(tick, Decay{0.0003f, 0.0015f});
    MixInto(mix, Scaled(std::move(tick), 1.f), 0.25f);
    return Render(name, std::move(mix), {.peak = peak, .fadeIn = 0.0005f, .fadeOut = 0.01f});
}

engine::AudioClipPtr WrongAnswer() {
    // Two slightly detuned, well-muffled buzzes sagging in pitch, over a rubbery bonk.
    const Adsr env{.attack = 0.008f, .decay = 0.1f, .sustain = 0.5f, .release = 0.12f};
    const float gate = 0.2f;
    const float seconds = env.Length(gate);
    constexpr float lift = 1.6f;  // heard at 0.5 to 0.75
    const Ramp sag(200.f * lift, 150.f * lift, 0.25f);
    Buffer buzz = Tone(Wave::Square, sag, seconds);
    MixInto(buzz, Tone(Wave::Saw, Ramp(sag.from * 1.012f, sag.to * 1.012f, sag.seconds), seconds), 0.6f);
    Filter(buzz, FilterType::LowPass, 1100.f, kFlatQ);
    Shape(buzz, env, gate);
    Buffer mix = Scaled(std::move(buzz), 1.f);
    MixInto(mix, Scaled(Blip(Ramp(330.f * lift, 160.f * lift, 0.05f), 0.04f, 0.25f, 0.002f), 1.f), 0.6f);
    return Render("wrongAnswerSound", std::move(mix), {.peak = 0.7f, .fadeIn = 0.002f, .fadeOut = 0.04f});
}
}  // namespace

std::vector<engine::AudioClipPtr> SfxClips::All() const {
    return {gemSound,         gemSound2,      gemSound3,        gemSound4,        explodeSound,
            stoneSound,       roundOverSound, gameOverSound,    wordSound,        lollipopSound,
            startButtonSound, gameStartSound, buttonClickSound, wrongAnswerSound, buttonBackClickSound};
}

namespace {
// Every clip's recipe, in the order of SfxClips; `make(name, recipe)` turns each into a clip.
template <class Make>
SfxClips Clips(Make make) {
    SfxClips c;
    c.gemSound = make("gemSound", [] { return GemPop("gemSound", 0); });
    c.gemSound2 = make("gemSound2", [] { return GemPop("gemSound2", 1); });
    c.gemSound3 = make("gemSound3", [] { return GemPop("gemSound3", 2); });
    c.gemSound4 = make("gemSound4", [] { return GemPop("gemSound4", 3); });
    c.explodeSound = make("explodeSound", [] { return Explode(); });
    c.stoneSound = make("stoneSound", [] { return Stone(); });
    c.roundOverSound = make("roundOverSound", [] { return RoundOver(); });
    c.gameOverSound = make("gameOverSound", [] { return GameOver(); });
    c.wordSound = make("wordSound", [] { return Word(); });
    c.lollipopSound = make("lollipopSound", [] { return Lollipop(); });
    c.startButtonSound = make("startButtonSound", [] { return StartButton(); });
    c.gameStartSound = make("gameStartSound", [] { return GameStart(); });
    c.buttonClickSound =
        make("buttonClickSound", [] { return Click("buttonClickSound", 1300.f * kClickLift, 0.009f, 4500.f, 0.6f); });
    c.wrongAnswerSound = make("wrongAnswerSound", [] { return WrongAnswer(); });
    c.buttonBackClickSound = make("buttonBackClickSound", [] {
        return Click("buttonBackClickSound", 750.f * kClickLift, 0.012f, 2200.f, 0.45f);
    });
    return c;
}
}  // namespace

SfxClips BuildSfxClips() {
    return Clips([](const char*, auto recipe) { return recipe(); });
}

SfxClips LazySfxClips() {
    return Clips([](const char* name, auto recipe) { return engine::LazyClip(name, recipe); });
}
