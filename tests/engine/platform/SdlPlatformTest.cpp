#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/ImageIO.h"

using namespace engine;

namespace {
DrawList HalfRed() {
    DrawList list;
    list.clearColor = {0, 0, 0, 255};
    DrawCmd box;
    box.dest = {0, 0, 135, 480};
    box.tint = {255, 0, 0, 255};
    list.cmds.push_back(box);
    return list;
}

bool HasQuit(const std::vector<PlatformEvent>& events) {
    for (const auto& e : events)
        if (e.type == PlatformEvent::Type::Quit) return true;
    return false;
}
}  // namespace

// The window backend on SDL's dummy video and audio drivers: it opens, draws and sounds.
TEST(SdlPlatform, OpensDrawsAndPlaysOnDummyDrivers) {
    auto platform = CreateSdlPlatform("Lexidrop test", 270, 480);
    ASSERT_TRUE(platform);
    EXPECT_FALSE(platform->headless());
    EXPECT_EQ(platform->ScreenSize(), (Vec2{270.f, 480.f}));
    EXPECT_TRUE(platform->audioAvailable());

    const DrawList list = HalfRed();
    EXPECT_TRUE(platform->Present(list));
    EXPECT_FALSE(platform->Present(list)) << "unchanged: nothing drawn nor sent";
    platform->PollEvents();

    auto path = (std::filesystem::temp_directory_path() /
                 ("lexidrop_sdl_shot_" + std::to_string(SDL_GetPerformanceCounter()) + ".png"))
                    .string();
    ASSERT_TRUE(platform->Screenshot(list, path));
    auto img = LoadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 270);
    EXPECT_EQ(img->At(60, 100)[0], 255);
    EXPECT_EQ(img->At(200, 100)[0], 0);

    auto clip = std::make_shared<AudioClip>();
    clip->name = "pop";
    clip->samples.assign(44100, 0.1f);
    platform->PlayVoice(3, clip, 1.f, 1.f);
    EXPECT_TRUE(platform->VoicePlaying(3));
    platform->StopVoice(3);
    EXPECT_FALSE(platform->VoicePlaying(3));

    double t0 = platform->Now();
    EXPECT_GE(platform->Now(), t0);
}


// The window opening while the game sets itself up: the size asked for counts until it is
// open, sounds asked for before the first frame wait for it (one per source, as on the device).
TEST(SdlPlatform, OpensInTheBackgroundAndHoldsSoundsForTheFirstFrame) {
    auto platform = StartSdlPlatform("Lexidrop test", 270, 480);
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->ScreenSize(), (Vec2{270.f, 480.f}));
    platform->SetTextInput(true);

    auto clip = std::make_shared<AudioClip>();
    clip->name = "pop";
    clip->samples.assign(44100, 0.1f);
    platform->PlayVoice(3, clip, 1.f, 1.f);
    platform->PlayVoice(4, clip, 1.f, 1.f);
    platform->PlayVoice(4, clip, 2.f, 1.f);  // replaces the held one
    platform->StopVoice(4);
    EXPECT_TRUE(platform->VoicePlaying(3));
    EXPECT_FALSE(platform->VoicePlaying(4));

    EXPECT_TRUE(platform->Present(HalfRed()));
    EXPECT_FALSE(platform->openFailed());
    EXPECT_EQ(platform->ScreenSize(), (Vec2{270.f, 480.f}));
    EXPECT_TRUE(platform->audioAvailable());
    EXPECT_TRUE(platform->VoicePlaying(3)) << "the held sound starts with the first frame";
    EXPECT_FALSE(platform->VoicePlaying(4));
    EXPECT_FALSE(HasQuit(platform->PollEvents()));
    EXPECT_FALSE(platform->Present(HalfRed())) << "unchanged: nothing drawn nor sent";
}

// A window that cannot open shows as a failure and a Quit, whatever was asked of it before.
TEST(SdlPlatform, BackgroundOpeningThatFailsEndsTheRun) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    auto platform = StartSdlPlatform("Lexidrop test", 270, 480);
    ASSERT_TRUE(platform);
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(100, 0.1f);
    platform->PlayVoice(1, clip, 1.f, 1.f);
    platform->SetTextInput(true);
    EXPECT_FALSE(platform->Present(HalfRed()));
    EXPECT_TRUE(platform->openFailed());
    EXPECT_TRUE(HasQuit(platform->PollEvents()));
    EXPECT_FALSE(platform->SetScreenSize(300, 500));
    platform->SetTextInput(false);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
