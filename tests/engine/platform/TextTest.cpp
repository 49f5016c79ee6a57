#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const char* const kTurkish = "ÇĞİÖŞÜ çğıöşü";

// No game fonts: the system's DejaVu is used.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TextRenderer::Init("/nonexistent")); }
    void TearDown() override { TextRenderer::Shutdown(); }
};

int InkedPixels(const Image& img) {
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 0;
    return n;
}

}  // namespace

TEST_F(TextFixture, TurkishLettersComeOutWhiteAndWidenTheText) {
    SpritePtr all = TextRenderer::Render({kTurkish, 32});
    ASSERT_TRUE(all);
    const auto allPixels = all->Pixels();
    EXPECT_GT(InkedPixels(*allPixels), 200);
    // Coverage lives in alpha alone, so a tint gives the letters any colour.
    for (size_t i = 0; i < allPixels->rgba.size(); i += 4)
        if (allPixels->rgba[i + 3] > 0) {
            ASSERT_EQ(allPixels->rgba[i], 255);
        }

    float previous = 0.f;
    std::string text;
    for (const char* letter : {"Ç", "Ğ", "İ", "Ö", "Ş", "Ü", "ç", "ğ", "ı", "ö", "ş", "ü"}) {
        text += letter;
        float w = TextRenderer::Measure({text, 32}).x;
        EXPECT_GT(w, previous) << text;
        previous = w;
    }
}

TEST_F(TextFixture, EveryTurkishLetterHasItsOwnGlyph) {
    // A letter the font lacks would come out as the same "missing" box as this unassigned one.
    SpritePtr missing = TextRenderer::Render({"\U0010FFFD", 32});
    std::vector<std::vector<uint8_t>> seen;
    for (const char* letter : {"Ç", "Ğ", "İ", "Ö", "Ş", "Ü", "ç", "ğ", "ı", "ö", "ş", "ü"}) {
        SpritePtr s = TextRenderer::Render({letter, 32});
        ASSERT_TRUE(s) << letter;
        EXPECT_GT(InkedPixels(*s->Pixels()), 10) << letter;
        if (missing) {
            EXPECT_NE(s->Pixels()->rgba, missing->Pixels()->rgba) << letter;
        }
        for (const auto& other : seen) EXPECT_NE(s->Pixels()->rgba, other) << letter;
        seen.push_back(s->Pixels()->rgba);
    }
}

TEST_F(TextFixture, MeasureAgreesWithRender) {
    // clang-format off
    const std::vector<TextRequest> requests = {
        {kTurkish, 32},
        {kTurkish, 20, true},
        {kTurkish, 24, false, 2},
        {kTurkish, 24, true, 3},
        {"Kelimeleri bul, taşları düşür ve puanları topla", 28, false, 0, 180},
        {"İki\nsatır", 28},
        {"   ", 28},
    };
    // clang-format on
    for (const auto& r : requests) {
        SCOPED_TRACE(r.text + " size " + std::to_string(r.pixelSize) + " outline " + std::to_string(r.outlinePixels));
        Vec2 measured = TextRenderer::Measure(r);
        TextRenderer::Shutdown();  // a cold cache, so Measure cannot just read Render's picture
        ASSERT_TRUE(TextRenderer::Init("/nonexistent"));
        SpritePtr s = TextRenderer::Render(r);
        ASSERT_TRUE(s);
        EXPECT_EQ(measured.x, float(s->Pixels()->width));
        EXPECT_EQ(measured.y, float(s->Pixels()->height));
    }
}

TEST_F(TextFixture, OutlineRingIsLargerByItsWidthOnEachSide) {
    // Callers draw the fill offset by the outline width on top of the ring.
    for (int outline : {1, 3}) {
        Vec2 plain = TextRenderer::Measure({"Oyun", 40});
        Vec2 ring = TextRenderer::Measure({"Oyun", 40, false, outline});
        EXPECT_EQ(ring.x, plain.x + 2.f * float(outline));
        EXPECT_EQ(ring.y, plain.y + 2.f * float(outline));
    }
}

TEST_F(TextFixture, WrappingKeepsLinesWithinTheWidth) {
    const std::string text = "Kelimeleri bul, taşları düşür ve puanları topla";
    Vec2 oneLine = TextRenderer::Measure({text, 28});
    Vec2 wrapped = TextRenderer::Measure({text, 28, false, 0, 200});
    EXPECT_LE(wrapped.x, 200.f);
    EXPECT_GT(wrapped.y, oneLine.y * 2.5f);
}

TEST_F(TextFixture, ResultsAreCachedByTheirRequest) {
    SpritePtr a = TextRenderer::Render({"PUAN", 32});
    EXPECT_EQ(TextRenderer::Render({"PUAN", 32}), a);
    EXPECT_NE(TextRenderer::Render({"PUAN", 32, true}), a);
    EXPECT_NE(TextRenderer::Render({"PUAN", 33}), a);
    // A picture nobody shows any more is not kept alive by the cache (nor, then, its texture):
    // a label popping in asks for a new size every frame.
    std::weak_ptr<const Sprite> gone = TextRenderer::Render({"SÜRE", 40});
    EXPECT_TRUE(gone.expired());
}

TEST_F(TextFixture, EmptyAndBadRequestsGiveSaneResults) {
    Log::SetEcho(false);
    EXPECT_EQ(TextRenderer::Render({"", 32}), nullptr);
    EXPECT_EQ(TextRenderer::Measure({"", 32}), Vec2{});
    SpritePtr tiny = TextRenderer::Render({"a", -5});  // clamped to the smallest size
    ASSERT_TRUE(tiny);
    EXPECT_GT(tiny->width, 0);
    EXPECT_GT(tiny->Pixels()->width, 0);
    EXPECT_TRUE(TextRenderer::Render({"\xC3\x28 bozuk", 32}));  // broken UTF-8 still draws the rest
    Log::SetEcho(true);
}

TEST(TextFonts, GameFontsComeBeforeTheSystemOnes) {
    // A monospaced face under the game's fonts: narrow and wide letters measure the same.
    fs::path assets = fs::temp_directory_path() / "lexidrop_text_assets";
    fs::create_directories(assets / "fonts");
    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
    fs::copy_file(dejavu / "DejaVuSansMono.ttf", assets / "fonts" / "Board-Regular.ttf",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(dejavu / "DejaVuSansMono-Bold.ttf", assets / "fonts" / "Board-Bold.ttf",
                  fs::copy_options::overwrite_existing);
    ASSERT_TRUE(TextRenderer::Init(assets.string()));
    for (bool bold : {false, true})  // W overhangs its advance by a pixel
        EXPECT_NEAR(TextRenderer::Measure({"iiii", 30, bold}).x, TextRenderer::Measure({"WWWW", 30, bold}).x, 2.f);
    TextRenderer::Shutdown();

    // Without the game's fonts the system face is proportional again.
    ASSERT_TRUE(TextRenderer::Init("/nonexistent"));
    EXPECT_LT(TextRenderer::Measure({"iiii", 30}).x * 2.f, TextRenderer::Measure({"WWWW", 30}).x);
    TextRenderer::Shutdown();
    fs::remove_all(assets);
}

TEST(TextFonts, AGameFontThatDoesNotOpenIsPassedOver) {
    fs::path assets = fs::temp_directory_path() / "lexidrop_text_broken";
    fs::create_directories(assets / "fonts");
    { std::ofstream(assets / "fonts" / "Broken-Regular.ttf") << "not a font"; }
    Log::SetEcho(false);
    Log::TakeRecent();
    ASSERT_TRUE(TextRenderer::Init(assets.string()));
    bool warned = false;
    for (const auto& line : Log::TakeRecent())
        warned |= line.level == LogLevel::Warning && line.text.find("Broken-Regular.ttf") != std::string::npos;
    Log::SetEcho(true);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(TextRenderer::Render({"ğ", 30}));
    TextRenderer::Shutdown();
    fs::remove_all(assets);
}

TEST(TextFonts, NothingIsDrawnBeforeInit) {
    TextRenderer::Shutdown();
    EXPECT_FALSE(TextRenderer::Ready());
    EXPECT_EQ(TextRenderer::Render({"PUAN", 32}), nullptr);
}
