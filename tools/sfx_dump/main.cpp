// Writes every synthesised sound effect as a 16-bit WAV, to listen to them and measure them
// with ordinary audio tools, and prints their levels; then a minute of each music loop.
//   sfx_dump OUT_DIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/Analysis.h"
#include "engine/audio/WavWriter.h"
#include "game/music/MusicComposer.h"
#include "game/sound/SfxClips.h"

namespace fs = std::filesystem;
using namespace engine::synth;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code err;
    fs::create_directories(dir, err);
    if (err) {
        std::fprintf(stderr, "sfx_dump: cannot create '%s': %s\n", dir.c_str(), err.message().c_str());
        return 1;
    }

    int failed = 0;
    std::printf("%-22s %8s %7s %8s %10s %10s\n", "clip", "seconds", "peak", "rms dB", "mean", "centroid");
    for (const auto& clip : BuildSfxClips().All()) {
        const fs::path file = dir / (clip->name + ".wav");
        if (!engine::WriteWav16(*clip, file.string())) ++failed;
        const float rms = Rms(clip->samples);
        std::printf("%-22s %8.3f %7.3f %8.1f %10.2e %8.0f Hz\n", clip->name.c_str(), clip->Duration(),
                    Peak(clip->samples), rms > 0.f ? 20.f * std::log10(rms) : -120.f, Mean(clip->samples),
                    SpectralCentroid(clip->samples, clip->sampleRate));
    }
    // A minute of each background loop, folded to mono, to hear what a player hears.
    for (const auto& style : {music::MenuStyle(), music::GameStyle()}) {
        constexpr int kSeconds = 60, kRate = 44100;
        music::GenerativeMusic stream(style, 1);
        std::vector<float> stereo(size_t(kSeconds) * kRate * 2);
        stream.Render(stereo.data(), kSeconds * kRate, kRate);
        engine::AudioClip clip;
        clip.name = style.name;
        clip.sampleRate = kRate;
        for (size_t i = 0; i < stereo.size(); i += 2) clip.samples.push_back(0.5f * (stereo[i] + stereo[i + 1]));
        if (!engine::WriteWav16(clip, (dir / (clip.name + ".wav")).string())) ++failed;
        const float rms = Rms(clip.samples);
        std::printf("%-22s %8.3f %7.3f %8.1f\n", clip.name.c_str(), clip.Duration(), Peak(clip.samples),
                    rms > 0.f ? 20.f * std::log10(rms) : -120.f);
    }
    return failed == 0 ? 0 : 1;
}
