#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/ImageIO.h"

using namespace engine;

// The window backend on SDL's dummy video and audio drivers: it opens, draws and sounds.
TEST(SdlPlatform, OpensDrawsAndPlaysOnDummyDrivers) {
    auto platform = CreateSdlPlatform("Lexidrop test", 270, 480);
    ASSERT_TRUE(platform);
    EXPECT_FALSE(platform->headless());
    EXPECT_EQ(platform->ScreenSize(), (Vec2{270.f, 480.f}));
    EXPECT_TRUE(platform->audioAvailable());

    DrawList list;
    list.clearColor = {0, 0, 0, 255};
    DrawCmd box;
    box.dest = {0, 0, 135, 480};
    box.tint = {255, 0, 0, 255};
    list.cmds.push_back(box);
    platform->Present(list);
    platform->Present(list);  // unchanged: skipped, must not fail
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
