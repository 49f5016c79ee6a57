// The whole effect set is synthesised while the game starts, so its cost is start-up time.
#include <benchmark/benchmark.h>

#include "engine/audio/Synth.h"
#include "game/music/MusicComposer.h"
#include "game/sound/SfxClips.h"

using namespace engine::synth;

static void BM_BuildSfxClips(benchmark::State& state) {
    for (auto _ : state) {
        SfxClips clips = BuildSfxClips();
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(BM_BuildSfxClips)->Unit(benchmark::kMillisecond);

// The building blocks per second of sound, to see which one a slow recipe leans on.
static void BM_SineSecond(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tone(Wave::Sine, Ramp(200.f, 800.f, 0.5f), 1.f));
}
BENCHMARK(BM_SineSecond)->Unit(benchmark::kMicrosecond);

static void BM_FmSecond(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Fm(880.f, 1.4f, Ramp(3.f, 0.3f, 1.f), 1.f));
}
BENCHMARK(BM_FmSecond)->Unit(benchmark::kMicrosecond);

static void BM_SweptBiquadSecond(benchmark::State& state) {
    const Buffer noise = NoiseBurst(NoiseColor::Pink, 1.f, 1);
    for (auto _ : state) {
        Buffer b = noise;
        Filter(b, FilterType::BandPass, Ramp(300.f, 5000.f, 1.f), 2.f);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_SweptBiquadSecond)->Unit(benchmark::kMicrosecond);

static void BM_AdsrSecond(benchmark::State& state) {
    const Adsr env{.attack = 0.01f, .decay = 0.2f, .sustain = 0.5f, .release = 0.3f};
    Buffer ones(SampleCount(1.f), 1.f);
    for (auto _ : state) {
        Buffer b = ones;
        Shape(b, env, 0.7f);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_AdsrSecond)->Unit(benchmark::kMicrosecond);

// Background music is made while it plays, on the audio thread: this is its share of a core,
// one second of sound at the device's rate in 1024-frame pulls as SDL_mixer asks for them.
static void BM_MusicSecond(benchmark::State& state) {
    music::GenerativeMusic stream(state.range(0) ? music::GameStyle() : music::MenuStyle(), 5);
    std::vector<float> buf(1024 * 2);
    for (auto _ : state) {
        for (int i = 0; i < 44100 / 1024; ++i) stream.Render(buf.data(), 1024, 44100);
        benchmark::DoNotOptimize(buf.data());
    }
}
BENCHMARK(BM_MusicSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
