/*
 * Keeps painted pictures as one file each, a fixed header followed by raw rows, named from the
 * key's hash and the painted size. Save and Writer fill a .part file and rename it into place,
 * then Prune trims the folder. Load and Read check the header, delete a file that fails, and
 * refresh the time stamp of a good one, which gives Prune its order. Without a folder or a key,
 * lookups miss and nothing is written.
 */
#include "engine/render/PictureCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr char kMagic[8] = {'L', 'X', 'P', 'I', 'C', '0', '0', '1'};

// Written and read as raw memory, 24 bytes in the machine's own byte order. A change to these
// fields or to the pixel layout needs a new kMagic, or old files would be taken for valid ones.
struct Header {
    char magic[8];
    int32_t width, height;
    int32_t opaque;
    uint32_t keyHash;  // guards against a file name reused by another key
};

// Goes into both the file name and the header, so a different formula makes the pictures already
// stored unreachable.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

std::string UserCacheDir(const std::string& name) {
    fs::path base;
    // The XDG rules say a relative XDG_CACHE_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".cache";
    else
        return {};
    return (base / "lexidrop" / name).string();
}

PictureCache::PictureCache(std::string dir) : dir_(dir.empty() ? UserCacheDir("pictures") : std::move(dir)) {}

// The slice scale is stored in 256ths, so 1.5 becomes s384, and crop values lose their fractions.
// The longest possible name is 98 characters, which fits the buffer.
std::string PictureCache::PathFor(const std::string& key, const ShownSize& s) const {
    char name[160];
    std::snprintf(name, sizeof name, "%08x-%dx%d-s%d-c%d_%d_%d_%d.pic", Hash(key), s.width, s.height,
                  int(s.sliceScale * 256.f), int(s.crop.x), int(s.crop.y), int(s.crop.w), int(s.crop.h));
    return (fs::path(dir_) / name).string();
}

bool PictureCache::Has(const std::string& key, const ShownSize& size) const {
    if (dir_.empty() || key.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(PathFor(key, size), ec);
}

std::optional<PictureCache::Pixels> PictureCache::Load(const std::string& key, const ShownSize& size) const {
    if (dir_.empty() || key.empty()) return std::nullopt;
    const std::string path = PathFor(key, size);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    Pixels p;
    // The 16384 limit is tested before the buffer is sized, so a damaged header can ask for at
    // most 1 GiB.
    bool good = bool(in.read(reinterpret_cast<char*>(&h), sizeof h)) && std::memcmp(h.magic, kMagic, 8) == 0 &&
                h.keyHash == Hash(key) && h.width > 0 && h.height > 0 && h.width <= 16384 && h.height <= 16384;
    if (good) {
        p.width = h.width;
        p.height = h.height;
        p.opaque = h.opaque != 0;
        p.argb.resize(size_t(h.width) * size_t(h.height) * 4);
        // Bytes left over after the pixels also make the file invalid.
        good = bool(in.read(reinterpret_cast<char*>(p.argb.data()), std::streamsize(p.argb.size()))) &&
               in.peek() == std::char_traits<char>::eof();
    }
    if (!good) {  // torn or from something else: painted afresh, and written again then
        in.close();
        std::error_code ec;
        fs::remove(path, ec);
        return std::nullopt;
    }
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used: kept longest
    return p;
}

// Bands already handed over are not taken back: when a later read fails the result is false and
// the caller has to discard what it received.
bool PictureCache::Read(const std::string& key, const ShownSize& size, int width, int height, bool& opaque,
                        const std::function<void(const uint8_t*, int, int)>& band) const {
    if (dir_.empty() || key.empty() || width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    const std::string path = PathFor(key, size);
    std::error_code ec;
    const uintmax_t bytes = fs::file_size(path, ec);
    if (ec) return false;
    const size_t row = size_t(width) * 4;
    std::ifstream in(path, std::ios::binary);
    Header h{};
    // The exact file size is checked first, so a cut-off file is rejected before any band goes
    // out: a 100x50 picture must be 24 + 400 * 50 = 20024 bytes.
    bool good = bytes == sizeof h + row * size_t(height) && in &&
                bool(in.read(reinterpret_cast<char*>(&h), sizeof h)) && std::memcmp(h.magic, kMagic, 8) == 0 &&
                h.keyHash == Hash(key) && h.width == width && h.height == height;
    // Known before the first band, so that a caller drawing band by band blends them right.
    if (good) opaque = h.opaque != 0;
    constexpr int kRows = 64;
    std::vector<uint8_t> buffer;
    for (int y = 0; good && y < height; y += kRows) {
        const int rows = std::min(kRows, height - y);
        buffer.resize(row * size_t(rows));
        good = bool(in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size())));
        if (good) band(buffer.data(), y, rows);
    }
    if (!good) {  // torn or from something else: painted afresh, and written again then
        in.close();
        fs::remove(path, ec);
        return false;
    }
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used: kept longest
    return true;
}

void PictureCache::Save(const std::string& key, const ShownSize& size, const Pixels& p) const {
    if (dir_.empty() || key.empty() || p.argb.size() != size_t(p.width) * size_t(p.height) * 4) return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return;  // no cache folder: every start paints, as the first does
    const std::string path = PathFor(key, size), part = path + ".part";
    {
        // The inner scope ends the stream's life, and so flushes and closes it, before the rename
        // below moves the file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, 8);
        h.width = p.width;
        h.height = p.height;
        h.opaque = p.opaque ? 1 : 0;
        h.keyHash = Hash(key);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(p.argb.data()), std::streamsize(p.argb.size()));
        if (!out) {
            out.close();
            fs::remove(part, ec);
            return;
        }
    }
    fs::rename(part, path, ec);  // a reader sees the whole file or none
    if (ec) fs::remove(part, ec);
    Prune();
}

// The writer keeps a reference to the cache, which must outlive it. If the folder or file cannot
// be made, file_ stays null and Rows and Finish do nothing.
PictureCache::Writer::Writer(const PictureCache& cache, const std::string& key, const ShownSize& size, int width,
                             int height)
    : cache_(cache), key_(key), width_(width), height_(height) {
    if (cache.dir_.empty() || key.empty() || width <= 0 || height <= 0) return;
    std::error_code ec;
    fs::create_directories(cache.dir_, ec);
    if (ec) return;
    path_ = cache.PathFor(key, size);
    part_ = path_ + ".part";
    file_ = std::fopen(part_.c_str(), "wb");
    Header h{};  // filled in by Finish, once the picture is known to be opaque or not
    if (file_ && std::fwrite(&h, sizeof h, 1, file_) != 1) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

PictureCache::Writer::~Writer() {
    if (!file_) return;
    std::fclose(file_);  // never finished: not a picture
    std::error_code ec;
    fs::remove(part_, ec);
}

// Rows are appended without gaps, so bands must come in order from the top, each holding rows *
// width * 4 bytes. After a failed write the part file is removed and later calls are ignored.
void PictureCache::Writer::Rows(const uint8_t* argb, int rows) {
    if (!file_) return;
    if (std::fwrite(argb, size_t(width_) * 4, size_t(rows), file_) != size_t(rows)) {
        std::fclose(file_);
        file_ = nullptr;
        std::error_code ec;
        fs::remove(part_, ec);
        return;
    }
    written_ += rows;
}

void PictureCache::Writer::Finish(bool opaque) {
    if (!file_) return;
    Header h{};
    std::memcpy(h.magic, kMagic, 8);
    h.width = width_;
    h.height = height_;
    h.opaque = opaque ? 1 : 0;
    h.keyHash = Hash(key_);
    // Too few or too many rows spoil the picture; only an exact count gets its header written over
    // the placeholder.
    bool good = written_ == height_ && std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(&h, sizeof h, 1, file_) == 1;
    // fclose stands first so that the file is closed even when good is already false; it can also
    // report a late write error.
    good = (std::fclose(file_) == 0) && good;
    file_ = nullptr;
    std::error_code ec;
    if (good) fs::rename(part_, path_, ec);
    if (!good || ec)
        fs::remove(part_, ec);
    else
        cache_.Prune();
}

void PictureCache::Prune() const {
    std::error_code ec;
    // Within the folder's budget: the longest unused go first.
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        uintmax_t bytes;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        // Unfinished .part files are neither counted nor removed here.
        if (!e.is_regular_file(ec) || e.path().extension() != ".pic") continue;
        Entry entry{e.path(), e.last_write_time(ec), e.file_size(ec)};
        total += entry.bytes;
        entries.push_back(std::move(entry));
    }
    if (total <= kMaxBytes) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        // Stops once within budget: with files of 20, 20 and 10 MiB, oldest first, the total of 50
        // drops to 30 after one removal and the other two stay.
        if (total <= kMaxBytes) break;
        fs::remove(e.path, ec);
        total -= e.bytes;
    }
}

}  // namespace engine
