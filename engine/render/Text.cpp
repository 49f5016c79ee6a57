/*
 * Turns text requests into sprites, sizes and glyph runs through SDL_ttf. Init finds a usable font
 * file and keeps its bytes in one shared state, from which Font opens faces on demand; until it
 * succeeds, Render, Measure and Glyphs give empty results. Render hands out a sprite that
 * rasterises its text only when asked to paint, Measure gives the box such a sprite needs, and
 * Glyphs splits a single-line text into cached pictures with positions. Shutdown empties the
 * state, and Init begins by calling it, so the pair can be repeated.
 */
#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/paint/Filters.h"

#if __has_include(<sys/mman.h>) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define LEXIDROP_MAP_FILES 1
#else
// Without mapping, Open reads the whole file into memory instead.
#define LEXIDROP_MAP_FILES 0
#endif

namespace engine {
namespace {

constexpr size_t kSizeEntries = 4000;        // measured sizes kept: a few screens of labels and best fits
constexpr size_t kGlyphBudget = 512u << 10;  // bytes of glyph pictures kept
// Normalised clamps requests into these ranges: a size of 3 becomes 4 and a size of 600 becomes
// 512.
constexpr int kMinPixels = 4, kMaxPixels = 512, kMaxOutline = 64;
const char* const kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The letters a font must have to be any use for the word lists.
const Uint32 kTurkishLetters[] = {0xC7, 0x11E, 0x130, 0xD6, 0x15E, 0xDC, 0xE7, 0x11F, 0x131, 0xF6, 0x15F, 0xFC};

struct RequestHash {
    size_t operator()(const TextRequest& r) const {
        size_t h = std::hash<std::string>{}(r.text);
        // Multiplying before each xor makes the order of the fields count, so size 20 with outline
        // 3 and size 3 with outline 20 normally hash apart.
        for (int v : {r.pixelSize, int(r.bold), r.outlinePixels, r.wrapWidth}) h = h * 1000003u ^ size_t(v);
        return h;
    }
};

// A least-recently-used cache whose entries weigh what `weigh` says, within a total.
template <class Key, class Value, class Hash>
class Lru {
public:
    explicit Lru(size_t budget) : budget_(budget) {}
    // Returns null on a miss. The pointer leads into the cache's own entry, so copy the value
    // before the next Put or Clear, which may destroy it.
    const Value* Find(const Key& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return nullptr;
        // A hit moves to the front, which keeps the back the least recently used. Splicing relinks
        // the node without copying it, so the iterator in index_ stays valid.
        items_.splice(items_.begin(), items_, it->second);
        return &it->second->value;
    }
    void Put(const Key& k, Value v, size_t weight) {
        // An entry under the same key goes first, weight included; otherwise it would be counted
        // twice and its list node would lose its index entry.
        if (auto it = index_.find(k); it != index_.end()) {
            total_ -= it->second->weight;
            items_.erase(it->second);
            index_.erase(it);
        }
        items_.push_front({k, std::move(v), weight});
        index_[k] = items_.begin();
        total_ += weight;
        // Evicts from the back until the total fits, but spares the entry just put, even when it
        // alone outweighs the budget. With a weight of 1 each the budget is a number of entries:
        // putting the 4001st size drops the oldest one.
        while (total_ > budget_ && items_.size() > 1) {
            total_ -= items_.back().weight;
            // The index entry goes before the list node, because the key used to find it lives in
            // that node.
            index_.erase(items_.back().key);
            items_.pop_back();
        }
    }
    void Clear() {
        items_.clear();
        index_.clear();
        total_ = 0;
    }
    size_t total() const { return total_; }

private:
    struct Item {
        // A second copy of the index's key, so that eviction can get from the last item back to
        // its index entry.
        Key key;
        Value value;
        size_t weight;
    };
    size_t budget_, total_ = 0;
    std::list<Item> items_;
    std::unordered_map<Key, typename std::list<Item>::iterator, Hash> index_;
};

// What tells one glyph picture from another. Glyphs are rendered in white, so colour is no part of
// the key.
struct GlyphKey {
    uint32_t codePoint;
    int pixelSize;
    bool bold;
    int outline;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphHash {
    size_t operator()(const GlyphKey& k) const {
        return size_t(k.codePoint) * 1000003u ^ size_t(k.pixelSize) * 7919u ^ size_t(k.bold) * 31u ^ size_t(k.outline);
    }
};

// One face per style, resized to each request's size: every extra open size would hold its
// own copy of the font's tables.
struct Face {
    TTF_Font* font = nullptr;
    // The pixel size the font is set to now; Font compares it with the request and resizes only
    // when they differ.
    int size = 0;
    bool failed = false;  // logged once
};

// A font file's bytes, kept for as long as any face reads from them. Mapped rather than read
// where the system can: only the parts of the font that are used take memory.
class FontFile {
public:
    // Maps the file if it can, and otherwise falls through to reading it. Returns null when the
    // file is missing, empty or larger than 64 MiB; that limit also lets the size fit the int SDL
    // takes in OpenFromMemory.
    static std::shared_ptr<const FontFile> Open(const std::string& path) {
        auto file = std::shared_ptr<FontFile>(new FontFile);
#if LEXIDROP_MAP_FILES
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (64 << 20)) {
                void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (p != MAP_FAILED) {
                    file->map_ = p;
                    file->data_ = static_cast<const uint8_t*>(p);
                    file->size_ = size_t(st.st_size);
                }
            }
            ::close(fd);
            // The mapping outlives the closed descriptor. If it failed, map_ is still null and the
            // stream below gets its try.
            if (file->map_) return file;
        }
#endif
        std::ifstream in(path, std::ios::binary);
        if (!in) return nullptr;
        in.seekg(0, std::ios::end);
        std::streamoff size = in.tellg();
        if (size <= 0 || size > (64 << 20)) return nullptr;
        in.seekg(0);
        file->owned_.resize(size_t(size));
        if (!in.read(reinterpret_cast<char*>(file->owned_.data()), size)) return nullptr;
        // data_ points into owned_, so owned_ must not be resized after this.
        file->data_ = file->owned_.data();
        file->size_ = file->owned_.size();
        return file;
    }
    ~FontFile() {
#if LEXIDROP_MAP_FILES
        // Only a mapping needs releasing by hand; bytes that were read belong to owned_. Faces
        // opened from either kind must be closed by now.
        if (map_) ::munmap(map_, size_);
#endif
    }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    FontFile() = default;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    void* map_ = nullptr;
    std::vector<uint8_t> owned_;
};

struct TextState {
    bool ready = false;
    // Kept apart from ready, since TTF_Init can succeed and the search for a font then fail;
    // Shutdown still has to balance it with TTF_Quit.
    bool ttfStarted = false;
    std::string regularPath, boldPath;
    std::shared_ptr<const FontFile> regularData, boldData;  // the font files, read once
    bool syntheticBold = false;                             // no bold face found: the regular one thickened
    // The outline is part of the key because Font sets it once, on opening; the size is not,
    // because a face is resized in place.
    std::map<std::pair<bool, int>, Face> faces;             // (bold, outline)
    // Pictures only while someone shows them: a label whose text or size changes every frame
    // (one popping in) would otherwise keep a picture, and its texture, of every size it passed.
    Lru<TextRequest, std::weak_ptr<const Sprite>, RequestHash> pictures{TextRenderer::kPictureEntries};
    Lru<TextRequest, Vec2, RequestHash> sizes{kSizeEntries};
    // Holds its sprites strongly, unlike pictures, so a glyph stays ready while nobody shows it,
    // up to the byte budget.
    Lru<GlyphKey, SpritePtr, GlyphHash> glyphs{kGlyphBudget};
};

// The one state behind every TextRenderer call, built on first use.
TextState& State() {
    static TextState state;
    return state;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One missing letter is enough to turn the font down.
bool HasTurkish(TTF_Font* font) {
    for (Uint32 ch : kTurkishLetters)
        if (!TTF_GlyphIsProvided32(font, ch)) return false;
    return true;
}

std::shared_ptr<const FontFile> ReadFile(const std::string& path) { return FontFile::Open(path); }

// SDL reads straight from these bytes and does not copy them, so the caller must keep data alive
// until the font is closed. The 1 passed to TTF_OpenFontRW makes SDL_ttf free the stream object,
// not the bytes.
TTF_Font* OpenFromMemory(const std::shared_ptr<const FontFile>& data, int pixels) {
    if (!data || data->size() == 0) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), int(data->size()));
    return rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
}

// Reads the file and opens it at a test size to make sure it is a font that can write the
// game's words; the bytes are kept on success.
bool Usable(const std::string& path, std::shared_ptr<const FontFile>* keep = nullptr) {
    if (path.empty()) return false;
    std::shared_ptr<const FontFile> data = ReadFile(path);
    TTF_Font* font = OpenFromMemory(data, 16);
    if (!font) {
        Log::Warning("Text: cannot open font " + path + ": " + (!data ? "unreadable" : TTF_GetError()));
        return false;
    }
    bool ok = HasTurkish(font);
    // Closed before data can go out of scope, as the font reads from it.
    TTF_CloseFont(font);
    if (!ok) Log::Warning("Text: font " + path + " lacks Turkish letters; not used");
    // On failure the caller's pointer is left as it was.
    if (ok && keep) *keep = std::move(data);
    return ok;
}

// The game's own fonts: the regular face is one without "bold" in its name, preferring "regular".
void FindAssetFonts(const std::string& assetsDir, std::string& regular, std::string& bold) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::path(assetsDir) / "fonts";
    if (assetsDir.empty() || !fs::is_directory(dir, ec)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string ext = Lower(entry.path().extension().string());
        if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".otf")) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the same folder yield the same font
    // everywhere.
    std::sort(files.begin(), files.end());
    // Gives the first file whose lowercased name passes the test and which opens as a usable font,
    // or an empty string. The name is tested first, so files that cannot match are not read.
    auto pick = [&](auto&& wanted) {
        for (const auto& f : files)
            if (wanted(Lower(f.filename().string())) && Usable(f.string())) return f.string();
        return std::string();
    };
    auto plain = [](const std::string& n) {
        return n.find("bold") == std::string::npos && n.find("italic") == std::string::npos &&
               n.find("oblique") == std::string::npos;
    };
    // With Foo-Light.ttf and Foo-Regular.ttf present, this takes the second although the first
    // sorts earlier; Light is used only if no usable "regular" exists.
    regular = pick([&](const std::string& n) { return plain(n) && n.find("regular") != std::string::npos; });
    if (regular.empty()) regular = pick(plain);
    bold = pick([](const std::string& n) {
        return n.find("bold") != std::string::npos && n.find("italic") == std::string::npos &&
               n.find("oblique") == std::string::npos;
    });
}

// Gives the face for a style, set to the wanted size, or null. The face is shared: a later call
// with the same bold and outline but another size resizes the very font returned here, so use the
// result before asking again.
TTF_Font* Font(int pixelSize, bool bold, int outline) {
    auto& st = State();
    // The first request for a style creates an empty Face here, which the code below then opens.
    Face& face = st.faces[{bold, outline}];
    if (face.failed) return nullptr;
    if (!face.font) {
        const bool ownBold = bold && st.boldData;
        face.font = OpenFromMemory(ownBold ? st.boldData : st.regularData, pixelSize);
        if (!face.font) {
            Log::Warning("Text: cannot open " + (ownBold ? st.boldPath : st.regularPath) + ": " + TTF_GetError());
            face.failed = true;  // a failure is remembered too, so it is logged once
            return nullptr;
        }
        // With no bold file the regular bytes are opened a second time, and SDL_ttf thickens the
        // strokes.
        if (bold && !ownBold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(face.font, outline);
        TTF_SetFontWrappedAlign(face.font, TTF_WRAPPED_ALIGN_CENTER);
        face.size = pixelSize;
    }
    if (face.size != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            Log::Warning("Text: cannot size the font to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
            // face.size keeps its old value, so the next request tries the resize again instead of
            // trusting a size that was not set.
            return nullptr;
        }
        face.size = pixelSize;
    }
    return face.font;
}

// Out-of-range sizes are clamped; one cache entry serves every request that clamps alike.
TextRequest Normalised(const TextRequest& request) {
    TextRequest r = request;
    if (r.pixelSize < kMinPixels || r.pixelSize > kMaxPixels) {
        Log::Warning("Text: pixel size " + std::to_string(r.pixelSize) + " is out of range; clamped");
        r.pixelSize = std::clamp(r.pixelSize, kMinPixels, kMaxPixels);
    }
    if (r.outlinePixels < 0 || r.outlinePixels > kMaxOutline) {
        Log::Warning("Text: outline " + std::to_string(r.outlinePixels) + " is out of range; clamped");
        r.outlinePixels = std::clamp(r.outlinePixels, 0, kMaxOutline);
    }
    // Zero means no wrapping, so negative widths become one and the same request.
    r.wrapWidth = std::max(r.wrapWidth, 0);
    return r;
}

// Several lines go through the wrapping renderer, which also breaks at '\n'.
bool Multiline(const TextRequest& r) { return r.wrapWidth > 0 || r.text.find('\n') != std::string::npos; }

// What an entry costs in the glyph cache: its pixels plus a flat 64 for bookkeeping. A 20 x 30
// glyph at four bytes a pixel weighs 2400 + 64 = 2464, so about 212 of them fit in the budget. A
// null sprite still weighs 64, which keeps remembered failures bounded.
size_t Bytes(const SpritePtr& s) { return s && s->image ? s->image->rgba.size() + 64 : 64; }

SpritePtr FromSurface(SDL_Surface* raw, const std::string& name);

// Rasterises the whole text at its nominal size. Both the painter made in Render and Measure's
// multi-line branch come here, so the box measured for wrapped text is that of the picture later
// painted.
SpritePtr RenderUncached(const TextRequest& r) {
    TTF_Font* font = Font(r.pixelSize, r.bold, r.outlinePixels);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 makes the wrapping renderer break only at newlines.
    SDL_Surface* raw = Multiline(r) ? TTF_RenderUTF8_Blended_Wrapped(font, r.text.c_str(), white, Uint32(r.wrapWidth))
                                    : TTF_RenderUTF8_Blended(font, r.text.c_str(), white);
    if (!raw) {
        Log::Warning("Text: cannot render \"" + r.text + "\": " + TTF_GetError());
        return nullptr;
    }
    return FromSurface(raw, "text:" + r.text);
}

// Takes ownership of raw and frees it whether or not the conversion works; callers must not touch
// it afterwards.
SpritePtr FromSurface(SDL_Surface* raw, const std::string& name) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        Log::Warning(std::string("Text: cannot convert a text picture: ") + SDL_GetError());
        return nullptr;
    }
    Image img(s->w, s->h);
    SDL_LockSurface(s);
    // Copied row by row, because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(img.At(0, y), static_cast<const uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return MakeSprite(name, std::move(img));
}

// Digits and the marks numbers are written with ("58.5", "1.2K", "+20", "3/5", "x2").
bool NumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == ':' || c == '+' || c == '-' || c == '/' || c == '%' ||
           c == ' ' || c == 'K' || c == 'M' || c == 'B' || c == 'x';
}

}  // namespace

bool TextRenderer::Init(const std::string& assetsDir) {
    // Drops the faces, bytes and cached results of an earlier Init, which would otherwise mix with
    // the new font.
    Shutdown();
    auto& st = State();
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text: TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    st.ttfStarted = true;
    std::string regular, bold;
    FindAssetFonts(assetsDir, regular, bold);
    if (regular.empty()) {
        // The system fonts are tried only when the assets give no regular face. Usable hands over
        // the bytes it has just checked, so they are not read twice.
        if (Usable(kSystemRegular, &st.regularData)) regular = kSystemRegular;
        if (Usable(kSystemBold, &st.boldData)) bold = kSystemBold;
    } else {
        st.regularData = ReadFile(regular);
        if (!bold.empty()) st.boldData = ReadFile(bold);
    }
    if (regular.empty() && !bold.empty()) {
        regular = bold;
        st.regularData = st.boldData;
    }
    if (regular.empty()) {
        Log::Error("Text: no usable font in " + assetsDir + "/fonts nor " + kSystemRegular + "; text is not drawn");
        // Balances the TTF_Init above and leaves the state as if Init had not been called.
        Shutdown();
        return false;
    }
    st.regularPath = regular;
    st.boldPath = bold;
    st.syntheticBold = bold.empty();
    st.ready = true;
    Log::Info("Text: font " + regular + (bold.empty() ? " (bold made from it)" : ", bold " + bold));
    return true;
}

// The order matters: faces are closed while the bytes they read from still exist, and before
// TTF_Quit ends the library. Calling it twice, or without Init, does no harm, since each step
// finds nothing left to do.
void TextRenderer::Shutdown() {
    auto& st = State();
    st.pictures.Clear();
    st.sizes.Clear();
    st.glyphs.Clear();
    for (auto& [key, face] : st.faces)
        if (face.font) TTF_CloseFont(face.font);
    st.faces.clear();
    st.regularData.reset();
    st.boldData.reset();
    st.regularPath.clear();
    st.boldPath.clear();
    st.ready = false;
    if (st.ttfStarted) TTF_Quit();
    st.ttfStarted = false;
}

bool TextRenderer::Ready() { return State().ready; }

// Returns null for empty text, before Init, or when the text measures less than a pixel either
// way. While someone holds the sprite, equal requests get that same one.
SpritePtr TextRenderer::Render(const TextRequest& request) {
    if (request.text.empty() || !Ready()) return nullptr;
    TextRequest r = Normalised(request);
    auto& st = State();
    if (const auto* hit = st.pictures.Find(r))
        if (SpritePtr held = hit->lock()) return held;
    // The sprite needs its size now, though its pixels come later. r is already normalised, so
    // Measure does not log the clamping a second time.
    const Vec2 size = Measure(r);
    if (size.x < 1.f || size.y < 1.f) return nullptr;
    // Painted on demand like any picture: the renderer keeps the texture, nobody the pixels.
    auto sprite = MakePaintedSprite("text:" + r.text, int(size.x), int(size.y), [r](const PaintRequest& req) {
        // The painter holds its own copy of the request, so it can run long after Render has
        // returned. It fills a canvas of the size asked for, which may show only part of the text.
        Image out(req.width, req.height);
        SpritePtr rendered = RenderUncached(r);
        if (!rendered || !rendered->image) return out;
        const Image* from = rendered->image.get();
        Image scaled;
        // Within a thousandth of 1 the pixels are used as rendered, which spares a needless
        // resampling. At scale 1.5 a picture 100 wide becomes 150.
        if (std::fabs(req.scale - 1.f) > 1e-3f) {  // a label drawn larger or smaller for a moment
            scaled = Resample(*from, std::max(1, int(std::lround(float(from->width) * req.scale))),
                              std::max(1, int(std::lround(float(from->height) * req.scale))));
            from = &scaled;
        }
        // The origin is where the text's top-left corner falls on the canvas. For a crop starting
        // 30 pixels in it is -30, so canvas column 0 takes text column 0 + 30 = 30; pixels outside
        // the text are skipped.
        const int ox = int(std::lround(req.origin.x)), oy = int(std::lround(req.origin.y));
        for (int y = 0; y < req.height; ++y) {
            const int sy = y - oy;
            if (sy < 0 || sy >= from->height) continue;
            for (int x = 0; x < req.width; ++x) {
                const int sx = x - ox;
                if (sx >= 0 && sx < from->width) std::memcpy(out.At(x, y), from->At(sx, sy), 4);
            }
        }
        return out;
    });
    // Replaces an entry whose sprite has died, if there was one.
    st.pictures.Put(r, sprite, 1);
    return sprite;
}

// Gives the size in pixels at the request's nominal size, outline included, and zero for empty
// text or before Init.
Vec2 TextRenderer::Measure(const TextRequest& request) {
    if (request.text.empty() || !Ready()) return {};
    TextRequest r = Normalised(request);
    auto& st = State();
    if (const Vec2* hit = st.sizes.Find(r)) return *hit;
    Vec2 size;
    if (Multiline(r)) {
        // Wrapped layout has no sizing call of its own: the picture is made for its size only.
        // A best fit tries several sizes, and only the one it picks is drawn.
        SpritePtr sprite = RenderUncached(r);
        if (sprite) size = {float(sprite->width), float(sprite->height)};
    } else {
        TTF_Font* font = Font(r.pixelSize, r.bold, r.outlinePixels);
        int w = 0, h = 0;
        // A failure here returns before the Put, so it is not cached and the next call tries
        // again.
        if (!font || TTF_SizeUTF8(font, r.text.c_str(), &w, &h) != 0) return {};
        size = {float(w), float(h)};
    }
    st.sizes.Put(r, size, 1);
    return size;
}

bool TextRenderer::IsNumberLike(const std::string& text) {
    // The length is in bytes. Letters outside ASCII fail below, as none of their bytes is in
    // NumberChar's list.
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!NumberChar(c)) return false;
    return true;
}

// Works in two passes: the first walks the pen over the text using the fill's metrics, the second
// fetches a picture for each visible character. An empty run comes back for empty or multi-line
// text, or when no face opens.
GlyphRun TextRenderer::Glyphs(const TextRequest& request) {
    GlyphRun run;
    if (request.text.empty() || !Ready()) return run;
    TextRequest r = Normalised(request);
    if (Multiline(r)) return run;
    auto& st = State();
    // Glyphs go where the fill's glyphs go; a ring's are centred over them.
    TTF_Font* font = Font(r.pixelSize, r.bold, 0);
    if (!font) return run;
    struct Pen {
        uint32_t cp;
        int x;
    };
    std::vector<Pen> pens;
    int x = 0, right = 0;
    uint32_t prev = 0;
    for (unsigned char c : r.text) {
        const uint32_t cp = c < 0x80 ? c : 0xFFFD;  // number-like texts are ASCII
        // Kerning moves the pen before the glyph is placed, and needs a previous character, so the
        // first one gets none.
        if (prev) x += TTF_GetFontKerningSizeGlyphs32(font, prev, cp);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
        // Ink that starts left of the pen pulls its picture left by that much: at pen 10 with minx
        // -2 it goes to 8, while with minx 2 it stays at 10.
        pens.push_back({cp, x + std::min(0, minx)});
        // Ink may reach past the advance. At pen 10, with an advance of 8 and maxx 9, the right
        // edge is 19 while the pen moves only to 18.
        right = std::max({right, x + advance, x + maxx});
        x += advance;
        prev = cp;
    }
    const int height = TTF_FontHeight(font);
    run.size = {float(right), float(height)};
    const SDL_Color white{255, 255, 255, 255};
    for (const Pen& pen : pens) {
        // A space has already moved the pen in the first pass and has nothing to draw.
        if (pen.cp == ' ') continue;
        GlyphKey key{pen.cp, r.pixelSize, r.bold, r.outlinePixels};
        SpritePtr sprite;
        if (const SpritePtr* hit = st.glyphs.Find(key)) {
            sprite = *hit;
        } else if (TTF_Font* f = Font(r.pixelSize, r.bold, r.outlinePixels)) {
            if (SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, pen.cp, white)) sprite = FromSurface(raw, "glyph");
            st.glyphs.Put(key, sprite, Bytes(sprite));  // a failure is remembered too
        }
        if (!sprite) continue;
        // The ring's picture is larger than the fill's by the outline on every side.
        const float grow = float(r.outlinePixels);
        // With an outline of 3, a glyph whose pen is at 10 is placed at (7, -3), so the ring
        // surrounds the fill. run.size stays the fill's own and does not count the ring.
        run.glyphs.push_back({sprite, Vec2{float(pen.x) - grow, -grow}});
    }
    return run;
}

size_t TextRenderer::CachedBytes() {
    auto& st = State();
    // Covers the glyph cache only; the other two caches count entries, not bytes.
    return st.glyphs.total();
}

}  // namespace engine
