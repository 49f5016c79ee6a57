#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ShownSize.h"

namespace engine {

// The game's own folder `name` in the user's cache folder ($XDG_CACHE_HOME/lexidrop/NAME, or
// ~/.cache/lexidrop/NAME); empty when neither is known.
std::string UserCacheDir(const std::string& name);

// Painted pictures kept on disk between runs, in the user's cache folder, so that a start
// after the first shows its first screen without painting it. A picture is found by its
// sprite's cache key (which names the art code's version) and the size it was painted for.
// Only large pictures are worth it; a broken or stale file is ignored and removed.
class PictureCache {
public:
    // `dir` empty: $XDG_CACHE_HOME/lexidrop/pictures, or ~/.cache/lexidrop/pictures.
    explicit PictureCache(std::string dir = {});

    struct Pixels {
        int width = 0, height = 0;
        bool opaque = false;
        std::vector<uint8_t> argb;  // the window's format, rows from the top
    };
    std::optional<Pixels> Load(const std::string& key, const ShownSize& size) const;
    // The same picture handed over a band of rows at a time (`band(argb, firstRow, rows)`), so
    // that it is never held whole beside where it goes. Only a whole file of this width and
    // height is read; false (and nothing more handed over) when there is none or it breaks off.
    bool Read(const std::string& key, const ShownSize& size, int width, int height, bool& opaque,
              const std::function<void(const uint8_t* argb, int firstRow, int rows)>& band) const;
    // Whether a picture for this key and size is on disk (not whether it reads back whole).
    bool Has(const std::string& key, const ShownSize& size) const;
    // Writes it (replacing any older file) and keeps the folder within kMaxBytes.
    void Save(const std::string& key, const ShownSize& size, const Pixels& pixels) const;

    // A picture written as it is painted, a band of rows at a time, so that it is never held
    // whole; it counts only once Finish has run.
    class Writer {
    public:
        Writer(const PictureCache& cache, const std::string& key, const ShownSize& size, int width, int height);
        ~Writer();
        void Rows(const uint8_t* argb, int rows);
        void Finish(bool opaque);

    private:
        const PictureCache& cache_;
        std::string key_, path_, part_;
        int width_, height_, written_ = 0;
        std::FILE* file_ = nullptr;
    };

    const std::string& dir() const { return dir_; }
    static constexpr uintmax_t kMaxBytes = 48u << 20;

private:
    std::string PathFor(const std::string& key, const ShownSize& size) const;
    void Prune() const;
    std::string dir_;
};

}  // namespace engine
