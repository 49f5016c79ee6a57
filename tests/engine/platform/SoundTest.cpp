/*
 * Tests sound playback, resampling, and the headless platform's events and clock. In the headless
 * tests no sound is made: a voice ends because the test moves Time::unscaledTime, so lengths can
 * be checked to a hundredth of a second without waiting. The MixerFixture tests run MixerAudio
 * against an opened SDL audio device and ask SDL_mixer itself how many channels are busy. Both
 * backends are held to the same rule, one sound at a time for each source id. ResampleForPitch is
 * tested directly, as a function from a clip to samples.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/MixerAudio.h"

using namespace engine;

namespace {

AudioClipPtr Clip(const std::string& name, float seconds, int rate = 44100) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = rate;
    // The sample count is cut down to a whole number: 0.001 s at 44100 Hz gives 44 samples.
    c->samples.assign(size_t(seconds * float(rate)), 0.25f);
    return c;
}

class HeadlessSound : public ::testing::Test {
protected:
    // Time is shared by the whole process, so seconds stepped by one test would otherwise carry
    // into the next.
    void SetUp() override { Time::Reset(); }
    void Step(double seconds) { Time::unscaledTime += seconds; }
    HeadlessPlatform platform;
};

}  // namespace

TEST_F(HeadlessSound, VoicePlaysForItsLengthOverPitch) {
    struct Case {
        float pitch;
        double lasts;
    };
    // A voice lasts the clip's seconds divided by pitch: one second at pitch 2 lasts 0.5 s, at
    // pitch 0.5 it lasts 2 s.
    for (Case c : {Case{1.f, 1.0}, Case{2.f, 0.5}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        Time::Reset();
        platform.PlayVoice(1, Clip("pop", 1.f), c.pitch, 1.f);
        // Checks 10 ms on either side of the end; at pitch 2 that is 0.49 s, still playing, and
        // 0.51 s, over.
        Step(c.lasts - 0.01);
        EXPECT_TRUE(platform.VoicePlaying(1));
        Step(0.02);
        EXPECT_FALSE(platform.VoicePlaying(1));
    }
    // The record of played clips outlives the voices, and taking it empties it.
    EXPECT_EQ(platform.TakePlayedClips(), (std::vector<std::string>{"pop", "pop", "pop"}));
    EXPECT_TRUE(platform.PlayedClips().empty());
}

TEST_F(HeadlessSound, ReplayingASourceCutsItsPreviousSound) {
    auto clip = Clip("swap", 1.f);
    platform.PlayVoice(7, clip, 1.f, 1.f);
    // The sounds start at 0 and 0.6, so they would end at 1.0 and 1.6; the check at 1.2 tells the
    // two apart.
    Step(0.6);
    platform.PlayVoice(7, clip, 1.f, 1.f);
    EXPECT_EQ(platform.ActiveVoiceCount(), 1);
    Step(0.6);  // past the first sound's end, not the second's
    EXPECT_TRUE(platform.VoicePlaying(7));
    EXPECT_EQ(platform.ActiveVoiceCount(), 1);

    platform.PlayVoice(8, Clip("match", 1.f), 1.f, 1.f);
    EXPECT_EQ(platform.ActiveVoiceCount(), 2);
    platform.StopVoice(7);
    EXPECT_FALSE(platform.VoicePlaying(7));
    EXPECT_TRUE(platform.VoicePlaying(8));
    // Stopping or cutting a voice does not remove its name from the record.
    EXPECT_EQ(platform.PlayedClips(), (std::vector<std::string>{"swap", "swap", "match"}));
}

TEST_F(HeadlessSound, BadCallsAreLoggedAndIgnored) {
    // Both calls below log on purpose, so the echo is off to keep the test output readable.
    Log::SetEcho(false);
    platform.PlayVoice(1, nullptr, 1.f, 1.f);
    platform.PlayVoice(2, Clip("tick", 0.5f), 0.f, 1.f);  // pitch 0 would never end; played at 1
    Log::SetEcho(true);
    EXPECT_FALSE(platform.VoicePlaying(1));
    Step(0.49);
    EXPECT_TRUE(platform.VoicePlaying(2));
    Step(0.02);
    EXPECT_FALSE(platform.VoicePlaying(2));
    // The null clip leaves no entry; only the call that started a voice is recorded.
    EXPECT_EQ(platform.PlayedClips(), std::vector<std::string>{"tick"});
    EXPECT_FALSE(platform.audioAvailable());
}

TEST(HeadlessPlatformEvents, PushedEventsArePolledOnceInOrder) {
    HeadlessPlatform platform(300, 500);
    EXPECT_EQ(platform.ScreenSize(), (Vec2{300.f, 500.f}));
    PlatformEvent down{PlatformEvent::Type::PointerDown};
    down.position = {10, 20};
    PlatformEvent text{PlatformEvent::Type::Text};
    text.text = "ş";
    platform.PushEvent(down);
    platform.PushEvent(text);
    // Resize changes ScreenSize and also queues an event behind the two already pushed, which
    // makes three.
    platform.Resize(400, 600);
    auto events = platform.PollEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].position, (Vec2{10, 20}));
    EXPECT_EQ(events[1].text, "ş");
    EXPECT_EQ(events[2].type, PlatformEvent::Type::Resize);
    EXPECT_EQ(platform.ScreenSize(), (Vec2{400.f, 600.f}));
    // Polling hands over the whole queue, so a second poll finds nothing.
    EXPECT_TRUE(platform.PollEvents().empty());
}

TEST(HeadlessPlatformEvents, ClockMovesOnlyWhenSleptOn) {
    HeadlessPlatform platform;
    double start = platform.Now();
    EXPECT_EQ(platform.Now(), start);
    // The sleep moves the platform's own clock by exactly its argument, which is why the
    // difference can be compared so tightly.
    platform.SleepSeconds(0.25);
    EXPECT_DOUBLE_EQ(platform.Now() - start, 0.25);
}

TEST(Resample, LengthFollowsRateAndPitch) {
    struct Case {
        int clipRate;
        float pitch;
        int outRate;
        size_t expected;
    };
    // Expected length is samples * outRate / (clipRate * pitch): 22050 samples at 22050 Hz played
    // out at 44100 Hz become 44100.
    for (Case c : {Case{44100, 1.f, 44100, 44100}, Case{44100, 2.f, 44100, 22050}, Case{44100, 0.5f, 44100, 88200},
                   Case{22050, 1.f, 44100, 44100}, Case{48000, 1.f, 24000, 24000}}) {
        SCOPED_TRACE(std::to_string(c.clipRate) + " x" + std::to_string(c.pitch) + " -> " + std::to_string(c.outRate));
        auto clip = Clip("tone", 1.f, c.clipRate);
        EXPECT_EQ(ResampleForPitch(*clip, c.pitch, c.outRate).size(), c.expected);
    }
}

TEST(Resample, KeepsTheWaveAndClampsItsRange) {
    AudioClip clip;
    clip.sampleRate = 100;
    // The last sample, 3, lies outside -1 to 1 and must come out as 1; the others pass through
    // unchanged at equal rates.
    clip.samples = {0.f, 1.f, 0.f, -1.f, 3.f};
    EXPECT_EQ(ResampleForPitch(clip, 1.f, 100), (std::vector<float>{0.f, 1.f, 0.f, -1.f, 1.f}));
    auto up = ResampleForPitch(clip, 1.f, 200);  // halfway points are interpolated
    // Guards the indexing below. At double rate, output 1 lies between inputs 0 and 1, and output
    // 3 between inputs 1 and 0, so both are 0.5.
    ASSERT_GE(up.size(), 4u);
    EXPECT_FLOAT_EQ(up[1], 0.5f);
    EXPECT_FLOAT_EQ(up[3], 0.5f);
    clip.sampleRate = 0;
    EXPECT_TRUE(ResampleForPitch(clip, 1.f, 100).empty());
}

// SDL_mixer on the dummy audio driver: a real device that plays into nothing.
class MixerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio = std::make_unique<MixerAudio>();
        ASSERT_TRUE(audio->available());
    }
    void TearDown() override {
        // The mixer goes first, so that its cleanup runs while SDL audio is still up.
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::unique_ptr<MixerAudio> audio;
};

TEST_F(MixerFixture, ASourceNeverOverlapsItself) {
    auto clip = Clip("long", 5.f);
    audio->Play(1, clip, 1.f, 1.f);
    audio->Play(1, clip, 1.2f, 1.f);
    audio->Play(1, clip, 1.f, 0.5f);
    // Channel -1 asks SDL_mixer for the number of playing channels. A new pitch or volume still
    // replaces the source's sound instead of adding one.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->Play(2, clip, 1.f, 1.f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->Stop(1);
    EXPECT_FALSE(audio->Playing(1));
    EXPECT_TRUE(audio->Playing(2));
}

TEST_F(MixerFixture, ManySourcesEachGetAChannel) {
    auto clip = Clip("long", 5.f);
    for (int id = 1; id <= 40; ++id) audio->Play(id, clip, 1.f, 1.f);  // more than the 32 opened
    for (int id = 1; id <= 40; ++id) EXPECT_TRUE(audio->Playing(id)) << id;
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(MixerFixture, ChannelsOfFinishedSoundsAreReused) {
    // Source ids only grow in a long game; ended ones must give their channel back.
    auto clip = Clip("blip", 0.001f);
    for (int id = 1; id <= 500; ++id) {
        audio->Play(id, clip, 1.f, 1.f);
        audio->Stop(id);
    }
    // Passing -1 reads the channel count without changing it. Without reuse, 500 ids would have
    // pushed it past 32.
    EXPECT_LE(Mix_AllocateChannels(-1), 32);
    EXPECT_FALSE(audio->Playing(499));
}

TEST(MixerSilent, WithoutAudioEveryCallIsANoOp) {
    Log::SetEcho(false);
    // MixerFixture quits the audio subsystem after each of its tests, so this holds even when they
    // ran earlier in the process.
    MixerAudio audio;  // SDL audio not started
    Log::SetEcho(true);
    EXPECT_FALSE(audio.available());
    audio.Play(1, Clip("pop", 1.f), 1.f, 1.f);
    EXPECT_FALSE(audio.Playing(1));
    audio.Stop(1);
}
