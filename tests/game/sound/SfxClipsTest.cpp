/*
 * Measures the game's sound effects as signals, so a clip that is too long, too loud, too faint,
 * cut off or too like another fails without anyone listening. One table pairs each clip's name
 * with its member and its longest duration; the parameterised test runs once per row, and the
 * listing test holds All() to the same rows. Pairs are told apart by a fingerprint of spectrum and
 * loudness, and the brightness tests compare spectral centroids of whole clips or short windows.
 * The tests share one set made at the first call, and the last test renders a second set to
 * compare with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <span>
#include <string>

#include "engine/audio/Analysis.h"
#include "game/sound/SfxClips.h"

using namespace engine::synth;

namespace {
// Built once: every test reads the same set, as the game does.
const SfxClips& Clips() {
    // A function-local static, so the clips are rendered at the first call and not while the
    // program's globals are being set up.
    static const SfxClips clips = BuildSfxClips();
    return clips;
}

// Longest allowed durations in seconds; a clip may last exactly this long.
constexpr float kClick = 0.15f, kPop = 0.4f, kEffect = 0.8f, kJingle = 1.8f;

struct ClipCase {
    const char* name;
    // Names a field without needing a built set, so filling the table does not render the clips.
    engine::AudioClipPtr SfxClips::*member;
    float budget;
};

// clang-format off
const ClipCase kCases[] = {
    {"gemSound", &SfxClips::gemSound, kPop},
    {"gemSound2", &SfxClips::gemSound2, kPop},
    {"gemSound3", &SfxClips::gemSound3, kPop},
    {"gemSound4", &SfxClips::gemSound4, kPop},
    {"explodeSound", &SfxClips::explodeSound, kEffect},
    {"stoneSound", &SfxClips::stoneSound, kPop},
    {"roundOverSound", &SfxClips::roundOverSound, kJingle},
    {"gameOverSound", &SfxClips::gameOverSound, kJingle},
    {"wordSound", &SfxClips::wordSound, kEffect},
    {"lollipopSound", &SfxClips::lollipopSound, kEffect},
    {"startButtonSound", &SfxClips::startButtonSound, kEffect},
    {"gameStartSound", &SfxClips::gameStartSound, kJingle},
    {"buttonClickSound", &SfxClips::buttonClickSound, kClick},
    {"wrongAnswerSound", &SfxClips::wrongAnswerSound, kPop},
    {"buttonBackClickSound", &SfxClips::buttonBackClickSound, kClick},
};
// clang-format on

std::span<const float> Window(const engine::AudioClip& c, float from, float seconds) {
    const std::span<const float> all(c.samples);
    // Start and length are cut to the clip's end: a window that begins past it is empty, and one
    // that runs over it comes out shorter. At 44100 Hz, from 0.15 s for 0.1 s gives start 6615 and
    // 4410 samples.
    const size_t start = std::min(all.size(), size_t(from * float(c.sampleRate)));
    return all.subspan(start, std::min(all.size() - start, size_t(seconds * float(c.sampleRate))));
}

// A coarse spectral envelope (power share per third of an octave, on a square-root scale so
// quiet bands still count) joined with the loudness contour over the clip's first 0.4 s.
std::vector<float> Fingerprint(const engine::AudioClip& c) {
    std::vector<float> f;
    // From 150 Hz to 16 kHz is about 6.7 octaves, which 21 bands split into roughly a third each.
    for (float v : BandProfile(c.samples, c.sampleRate, 21, 150.f, 16000.f)) f.push_back(std::sqrt(v));
    const float peak = Peak(c.samples);
    // Loudness is taken relative to the clip's own peak, so a mere change of volume does not tell
    // two clips apart. The peak must be above 0.
    for (int i = 0; i < 8; ++i) f.push_back(Rms(Window(c, 0.05f * float(i), 0.05f)) / peak);
    return f;
}

// Euclidean distance. The loop runs over a's length and indexes b with it, so both prints need the
// same size.
float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += double(a[i] - b[i]) * (a[i] - b[i]);
    return float(std::sqrt(sum));
}
}  // namespace

class SfxClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SfxClip, IsAShortCleanFinishedClip) {
    // The dot binds tighter than the member-pointer operator, so the row's member is read first
    // and then applied to the shared set.
    const auto& clip = Clips().*GetParam().member;
    // The ASSERTs stop the test here, because the checks below dereference the clip and read its
    // first and last samples.
    ASSERT_TRUE(clip);
    const auto& s = clip->samples;
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(clip->name, GetParam().name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_LE(clip->Duration(), GetParam().budget);
    // A single NaN or infinity would spoil the peak, mean and RMS below, so the first one ends the
    // test.
    for (float x : s) ASSERT_TRUE(std::isfinite(x));

    EXPECT_LE(Peak(s), 0.9f);
    EXPECT_GE(Peak(s), 0.3f) << "too quiet to hear next to the others";
    // A mean near 0 rules out a constant offset, and end samples near 0 rule out a step that would
    // be heard as a click when the clip starts or stops.
    EXPECT_LT(std::fabs(Mean(s)), 1e-4f);
    EXPECT_LT(std::fabs(s.front()), 1e-4f);
    EXPECT_LT(std::fabs(s.back()), 1e-4f);
    // Not just a zero last sample after a cliff: the final 5 ms are already near silence.
    EXPECT_LT(Rms(Window(*clip, clip->Duration() - 0.005f, 0.005f)), 0.01f * Peak(s));
}

// The row's name becomes the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Every, SfxClip, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SfxClips, AllListsEveryClipInDeclarationOrder) {
    const auto all = Clips().All();
    ASSERT_EQ(all.size(), std::size(kCases));
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], Clips().*kCases[i].member) << kCases[i].name;
}

TEST(SfxClips, EveryPairSoundsDifferent) {
    // Family members (the four gem pops, the two clicks) differ least; a copy-pasted recipe
    // or two members wired to one clip come out near 0.
    std::map<std::string, std::vector<float>> prints;
    // Keyed by name: two clips with the same name would share one entry and drop out of the
    // comparison. The parameterised test holds each clip to its row's name.
    for (const auto& clip : Clips().All()) prints[clip->name] = Fingerprint(*clip);
    // The inner loop starts after a, so each pair is compared once: 15 clips give 105 pairs.
    for (auto a = prints.begin(); a != prints.end(); ++a)
        for (auto b = std::next(a); b != prints.end(); ++b)
            EXPECT_GT(Distance(a->second, b->second), 0.25f) << a->first << " vs " << b->first;
}

TEST(SfxClips, GemPopsGetBrighterWithTheGroupSize) {
    const SfxClips& c = Clips();
    // With 0 to start from, the first pop just needs a centroid above 0. Each later one must beat
    // its predecessor by more than 15 %: after 1000 Hz, above 1150 Hz.
    float previous = 0.f;
    for (const auto& clip : {c.gemSound, c.gemSound2, c.gemSound3, c.gemSound4}) {
        const float centroid = SpectralCentroid(clip->samples, clip->sampleRate);
        EXPECT_GT(centroid, previous * 1.15f) << clip->name;
        previous = centroid;
    }
}

TEST(SfxClips, BackClickIsSofterAndLowerThanTheClick) {
    const auto& click = *Clips().buttonClickSound;
    const auto& back = *Clips().buttonBackClickSound;
    EXPECT_LT(SpectralCentroid(back.samples, 44100), 0.8f * SpectralCentroid(click.samples, 44100));
    EXPECT_LT(Rms(back.samples), Rms(click.samples));
}

TEST(SfxClips, StartRisesAndTimeUpFalls) {
    const auto& go = *Clips().startButtonSound;
    // A rising sound shows as a later window with a higher centroid than the opening one.
    EXPECT_GT(SpectralCentroid(Window(go, 0.15f, 0.1f), 44100), 1.5f * SpectralCentroid(Window(go, 0.f, 0.06f), 44100));
    const auto& over = *Clips().gameOverSound;
    // The late window begins at 0.7 s, so the clip has to last longer than that for it to hold any
    // samples.
    EXPECT_LT(SpectralCentroid(Window(over, 0.7f, 0.4f), 44100),
              0.8f * SpectralCentroid(Window(over, 0.f, 0.2f), 44100));
}

TEST(SfxClips, SameClipsOnEveryBuild) {
    const SfxClips again = BuildSfxClips();
    const auto first = Clips().All(), second = again.All();
    // Samples are compared exactly, with no tolerance, so a recipe that drew on changing state
    // such as an unseeded random number would fail here.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]->samples, second[i]->samples) << first[i]->name;
}
