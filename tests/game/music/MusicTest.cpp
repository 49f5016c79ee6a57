/*
 * Checks the music from the notes up to the player: the bars a Composer writes, the samples
 * GenerativeMusic renders, and the streams a MusicPlayer asks the platform to play. The first
 * tests need no scene and compare bars as text or samples as numbers. The player tests swap in a
 * platform that only records requests. That platform and the preference store are reached through
 * static engine state, so the fixture installs both before a scene starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/KeyValueStore.h"
#include "game/music/MusicComposer.h"
#include "game/music/MusicPlayer.h"

using music::Composer;
using music::Instrument;
using music::Note;

namespace {

// A bar's lead line as text, steps relative to the bar: what a listener would call "the tune".
std::string LeadOf(const std::vector<Note>& bar) {
    // Steps count on from the start of the piece, so the remainder lets the same tune in two bars
    // give the same text: step 35, in bar 2, is written as 3.
    std::string out;
    for (const Note& n : bar)
        if (n.instrument == Instrument::Bell || n.instrument == Instrument::Pluck)
            out += std::to_string(n.step % 16) + ":" + std::to_string(n.midi) + " ";
    return out;
}

}  // namespace

TEST(MusicComposer, TheSameSeedWritesTheSameMusicAndAnotherSeedOtherMusic) {
    Composer a(music::MenuStyle(), 7), b(music::MenuStyle(), 7), c(music::MenuStyle(), 8);
    std::string sa, sb, sc;
    for (int i = 0; i < 32; ++i) {
        sa += LeadOf(a.NextBar());
        sb += LeadOf(b.NextBar());
        sc += LeadOf(c.NextBar());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

TEST(MusicComposer, TenMinutesNeverLoopBackToTheSameEightBars) {
    for (auto style : {music::MenuStyle(), music::GameStyle()}) {
        Composer composer(style, 42);
        // At 120 beats a minute this gives 300 bars; a fraction of a bar is dropped.
        const int bars = int(10.f * style.bpm / 4.f);  // ten minutes of 4/4
        std::vector<std::string> leads;
        std::map<int, int> instruments;
        for (int i = 0; i < bars; ++i) {
            auto bar = composer.NextBar();
            leads.push_back(LeadOf(bar));
            for (const Note& n : bar) {
                ++instruments[int(n.instrument)];
                EXPECT_GE(n.midi, 24);
                EXPECT_LE(n.midi, 96);
                // Bar i owns the steps from i * 16 up to, but not including, the next bar's first:
                // bar 2 holds 32 to 47.
                EXPECT_GE(n.step, int64_t(i) * 16);
                EXPECT_LT(n.step, int64_t(i + 1) * 16);
            }
        }
        std::map<std::string, int> seen;
        // Sections do not overlap, and a tail shorter than eight bars is left out: of 300 bars, 37
        // sections are compared and the last four bars are not.
        for (int i = 0; i + 8 <= bars; i += 8) {
            std::string window;
            // The separator keeps bar lines in the text, so an empty bar still leaves its mark.
            for (int k = 0; k < 8; ++k) window += leads[size_t(i + k)] + "|";
            // A new key starts at 0 and the increment returns the old count, so the first sighting
            // passes and a second one reads 1.
            EXPECT_EQ(seen[window]++, 0) << style.name << ": section at bar " << i << " repeats an earlier one";
        }
        EXPECT_GT(instruments[int(Instrument::Pad)], 0);
        EXPECT_GT(instruments[int(Instrument::Bass)], 0);
        // Works both ways: a style with percussion must have kicks, and one without must have
        // none.
        EXPECT_EQ(instruments[int(Instrument::Kick)] > 0, style.percussion) << style.name;
    }
}

TEST(GenerativeMusic, SoundsWithinRangeInStereoAndNeverGoesSilentForLong) {
    for (auto style : {music::MenuStyle(), music::GameStyle()}) {
        music::GenerativeMusic stream(style, 3);
        constexpr int kRate = 22050;
        // Left and right samples alternate, so one second takes two floats per frame.
        std::vector<float> buf(size_t(kRate) * 2);
        double total = 0;
        float peak = 0.f;
        bool stereo = false;
        for (int second = 0; second < 30; ++second) {
            stream.Render(buf.data(), kRate, kRate);
            double sum = 0;
            for (size_t i = 0; i < buf.size(); i += 2) {
                // An assertion that stops the test, since one bad sample would otherwise be
                // followed by thousands of failures.
                ASSERT_TRUE(std::isfinite(buf[i]) && std::isfinite(buf[i + 1]));
                peak = std::max({peak, std::fabs(buf[i]), std::fabs(buf[i + 1])});
                // Loudness is measured on the left channel alone, which is why the sum is divided
                // by kRate and not by the buffer size.
                sum += double(buf[i]) * buf[i];
                stereo = stereo || std::fabs(buf[i] - buf[i + 1]) > 1e-3f;
            }
            double rms = std::sqrt(sum / kRate);
            EXPECT_GT(rms, 0.005) << style.name << " second " << second;
            total += rms;
        }
        EXPECT_LE(peak, 1.f);
        EXPECT_LT(total / 30, 0.3) << style.name << " is background music, not a wall";
        EXPECT_TRUE(stereo);
    }
}

// The device asks for whatever it likes; the voices work in stretches between the points where
// a note starts, ends its attack, ends its hold or dies away, and those fall anywhere in a pull.
// Only the last ten-thousandth of a fading voice may be cut a pull sooner or later.
TEST(GenerativeMusic, PullsOfAnySizeSoundTheSame) {
    for (auto style : {music::MenuStyle(), music::GameStyle()}) {
        constexpr int kRate = 44100, kFrames = kRate * 20;
        music::GenerativeMusic steady(style, 11), ragged(style, 11);
        std::vector<float> a(size_t(kFrames) * 2), b(size_t(kFrames) * 2);
        // 882000 frames are not a multiple of 1024, so the last pull is cut to 336.
        for (int at = 0; at < kFrames; at += 1024)
            steady.Render(&a[size_t(at) * 2], std::min(1024, kFrames - at), kRate);
        // One round of these sizes is 5469 frames, 349 past a multiple of 1024, so the cuts keep
        // shifting against those of the steady stream.
        const int sizes[] = {1, 7, 300, 4096, 2, 999, 64};
        for (int at = 0, k = 0; at < kFrames; ++k) {
            const int n = std::min(sizes[k % 7], kFrames - at);
            ragged.Render(&b[size_t(at) * 2], n, kRate);
            at += n;
        }
        float worst = 0.f;
        size_t where = 0;
        // Two samples make a frame, so sample 7 is reported as frame 3.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::fabs(a[i] - b[i]) > worst) worst = std::fabs(a[i] - b[i]), where = i / 2;
        EXPECT_LT(worst, 1e-4f) << style.name << " at frame " << where;
    }
}

namespace {

class RecordingPlatform : public engine::HeadlessPlatform {
public:
    std::vector<std::string> started;  // "" for a stop
    void PlayMusic(std::shared_ptr<engine::MusicStream> stream, float) override {
        started.push_back(stream ? stream->name() : "");
    }
};

class MusicPlayerFixture : public ::testing::Test {
protected:
    RecordingPlatform platform;
    void SetUp() override {
        // A fresh store for each test, so a switch saved by one is not read by the next.
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Services::platform = &platform;
    }
    // The platform is a member of the fixture and dies with it; the static pointer must not
    // outlive it.
    void TearDown() override { engine::Services::platform = nullptr; }

    // A scene with a player, started as a scene change would start it.
    std::unique_ptr<engine::Scene> SceneWith(const std::string& loop, MusicPlayer** out = nullptr) {
        auto scene = std::make_unique<engine::Scene>("S");
        auto* player = scene->Create("Music")->AddComponent<MusicPlayer>();
        // The loop has to be named before RunStarts, which is when the player asks for its music.
        player->loop = loop;
        scene->RunStarts();
        if (out) *out = player;
        return scene;
    }
};

}  // namespace

TEST_F(MusicPlayerFixture, MenusShareALoopAndTheSwitchIsSavedAndHeardAtOnce) {
    MusicPlayer* player = nullptr;
    auto menu = SceneWith("menuLoop", &player);
    EXPECT_EQ(MusicPlayer::Playing(), "menuLoop") << "on by default";
    // The new scene is built and started before the assignment destroys the old one, so for a
    // moment both players exist.
    menu = SceneWith("menuLoop");
    // Comparing the whole list, not just its end, shows that no second request was made.
    EXPECT_EQ(platform.started, std::vector<std::string>{"menuLoop"}) << "a second menu scene carries on";
    // The player is fetched again because the first one went away with its scene.
    menu = SceneWith("gameLoop", &player);
    EXPECT_EQ(platform.started.back(), "gameLoop");

    player->SetOn(false);
    // The fallback is 1, so a 0 can only come from the store.
    EXPECT_EQ(engine::Prefs::GetInt("Music", 1), 0);
    EXPECT_EQ(platform.started.back(), "");
    nlohmann::json dump;
    player->DumpState(dump);
    EXPECT_EQ(dump["music"]["on"], false);
    EXPECT_TRUE(dump["music"]["playing"].is_null());

    menu = SceneWith("menuLoop");
    EXPECT_EQ(platform.started.back(), "") << "switched off stays off in the next scene";
    // Written straight to the store, as the last fetched player is gone; the next one finds the
    // setting when it starts.
    engine::Prefs::SetInt("Music", 1);
    menu = SceneWith("menuLoop", &player);
    EXPECT_EQ(platform.started.back(), "menuLoop");
}
