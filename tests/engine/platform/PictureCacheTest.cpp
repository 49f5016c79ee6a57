/*
 * Saves a generated picture to a cache in a temporary folder and reads it back through a callback
 * that receives it in bands of rows. A good file must return the same bytes and opaque flag, while
 * a wrong size or a shortened file must fail before the callback runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PictureCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Clears the folder before as well as after, so files left by a run that was cut short cannot be
// read as this test's.
struct CacheDir {
    CacheDir()
        : path(fs::temp_directory_path() /
               ("lexidrop_cache_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(path);
    }
    ~CacheDir() { fs::remove_all(path); }
    fs::path path;
};

PictureCache::Pixels Picture(int w, int h) {
    PictureCache::Pixels p;
    p.width = w;
    p.height = h;
    p.opaque = true;
    p.argb.resize(size_t(w) * h * 4);
    // i * 7 alone would repeat every 256 bytes; the slow i / 13 term shifts the pattern, so
    // misplaced rows show.
    for (size_t i = 0; i < p.argb.size(); ++i) p.argb[i] = uint8_t(i * 7 + i / 13);
    return p;
}

}  // namespace

// A picture read back a band at a time is the one written; anything else hands over nothing.
TEST(PictureCache, ReadsAWholePictureInBandsAndNothingOfABrokenOne) {
    CacheDir dir;
    PictureCache cache(dir.path.string());
    const ShownSize size{90, 150};
    const PictureCache::Pixels written = Picture(90, 150);
    cache.Save("test/band", size, written);

    std::vector<uint8_t> got;
    int nextRow = 0;
    bool opaque = false;
    auto collect = [&](const uint8_t* argb, int first, int rows) {
        EXPECT_EQ(first, nextRow) << "bands come top to bottom";
        nextRow = first + rows;
        got.insert(got.end(), argb, argb + size_t(rows) * 90 * 4);
    };
    ASSERT_TRUE(cache.Read("test/band", size, 90, 150, opaque, collect));
    EXPECT_TRUE(opaque);
    EXPECT_EQ(got, written.argb);

    const struct {
        const char* what;
        int width, height;
        bool truncate;
    } broken[] = {
        {"another width", 91, 150, false}, {"another height", 90, 149, false}, {"a torn file", 90, 150, true}};
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        // Saved afresh for each case, since a failed read may remove the file.
        cache.Save("test/band", size, written);
        if (b.truncate)
            for (const auto& e : fs::directory_iterator(dir.path))
                fs::resize_file(e.path(), fs::file_size(e.path()) - 5);
        int bands = 0;
        EXPECT_FALSE(
            cache.Read("test/band", size, b.width, b.height, opaque, [&](const uint8_t*, int, int) { ++bands; }));
        EXPECT_EQ(bands, 0);
    }
    // Relies on the torn file being the last case, with no Save after it.
    EXPECT_FALSE(cache.Load("test/band", size)) << "the torn file was removed";
}
