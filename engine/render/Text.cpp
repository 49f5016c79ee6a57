#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kCacheEntries = 4000;  // a few screens of labels, scores and word tiles
constexpr int kMinPixels = 4, kMaxPixels = 512, kMaxOutline = 64;
const char* const kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The letters a font must have to be any use for the word lists.
const Uint32 kTurkishLetters[] = {0xC7, 0x11E, 0x130, 0xD6, 0x15E, 0xDC, 0xE7, 0x11F, 0x131, 0xF6, 0x15F, 0xFC};

struct RequestHash {
    size_t operator()(const TextRequest& r) const {
        size_t h = std::hash<std::string>{}(r.text);
        for (int v : {r.pixelSize, int(r.bold), r.outlinePixels, r.wrapWidth}) h = h * 1000003u ^ size_t(v);
        return h;
    }
};

using FontKey = std::tuple<int, bool, int>;  // pixel size, bold, outline

struct TextState {
    bool ready = false;
    bool ttfStarted = false;
    std::string regularPath, boldPath;
    bool syntheticBold = false;  // no bold face found: the regular one thickened
    std::map<FontKey, TTF_Font*> fonts;
    std::list<std::pair<TextRequest, SpritePtr>> recent;  // most recently used first
    std::unordered_map<TextRequest, decltype(recent)::iterator, RequestHash> index;
};

TextState& State() {
    static TextState state;
    return state;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool HasTurkish(TTF_Font* font) {
    for (Uint32 ch : kTurkishLetters)
        if (!TTF_GlyphIsProvided32(font, ch)) return false;
    return true;
}

// Opens at a test size to make sure the file is a font that can write the game's words.
bool Usable(const std::string& path) {
    if (path.empty()) return false;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    if (!font) {
        Log::Warning("Text: cannot open font " + path + ": " + TTF_GetError());
        return false;
    }
    bool ok = HasTurkish(font);
    TTF_CloseFont(font);
    if (!ok) Log::Warning("Text: font " + path + " lacks Turkish letters; not used");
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
    std::sort(files.begin(), files.end());
    auto pick = [&](auto&& wanted) {
        for (const auto& f : files)
            if (wanted(Lower(f.filename().string())) && Usable(f.string())) return f.string();
        return std::string();
    };
    auto plain = [](const std::string& n) {
        return n.find("bold") == std::string::npos && n.find("italic") == std::string::npos &&
               n.find("oblique") == std::string::npos;
    };
    regular = pick([&](const std::string& n) { return plain(n) && n.find("regular") != std::string::npos; });
    if (regular.empty()) regular = pick(plain);
    bold = pick([](const std::string& n) {
        return n.find("bold") != std::string::npos && n.find("italic") == std::string::npos &&
               n.find("oblique") == std::string::npos;
    });
}

TTF_Font* Font(int pixelSize, bool bold, int outline) {
    auto& st = State();
    FontKey key{pixelSize, bold, outline};
    if (auto it = st.fonts.find(key); it != st.fonts.end()) return it->second;
    const std::string& path = bold && !st.boldPath.empty() ? st.boldPath : st.regularPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Warning("Text: cannot open " + path + " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    } else {
        if (bold && st.boldPath.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font, outline);
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    }
    st.fonts[key] = font;  // a failure is remembered too, so it is logged once
    return font;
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
    r.wrapWidth = std::max(r.wrapWidth, 0);
    return r;
}

// Several lines go through the wrapping renderer, which also breaks at '\n'.
bool Multiline(const TextRequest& r) { return r.wrapWidth > 0 || r.text.find('\n') != std::string::npos; }

SpritePtr Cached(const TextRequest& r) {
    auto& st = State();
    auto it = st.index.find(r);
    if (it == st.index.end()) return nullptr;
    st.recent.splice(st.recent.begin(), st.recent, it->second);
    return it->second->second;
}

void Remember(const TextRequest& r, SpritePtr sprite) {
    auto& st = State();
    st.recent.emplace_front(r, std::move(sprite));
    st.index[r] = st.recent.begin();
    while (st.recent.size() > kCacheEntries) {
        st.index.erase(st.recent.back().first);
        st.recent.pop_back();
    }
}

SpritePtr RenderUncached(const TextRequest& r) {
    TTF_Font* font = Font(r.pixelSize, r.bold, r.outlinePixels);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = Multiline(r) ? TTF_RenderUTF8_Blended_Wrapped(font, r.text.c_str(), white, Uint32(r.wrapWidth))
                                    : TTF_RenderUTF8_Blended(font, r.text.c_str(), white);
    if (!raw) {
        Log::Warning("Text: cannot render \"" + r.text + "\": " + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        Log::Warning(std::string("Text: cannot convert a text picture: ") + SDL_GetError());
        return nullptr;
    }
    Image img(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(img.At(0, y), static_cast<const uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return MakeSprite("text:" + r.text, std::move(img));
}

}  // namespace

bool TextRenderer::Init(const std::string& assetsDir) {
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
        if (Usable(kSystemRegular)) regular = kSystemRegular;
        if (Usable(kSystemBold)) bold = kSystemBold;
    }
    if (regular.empty() && !bold.empty()) regular = bold;
    if (regular.empty()) {
        Log::Error("Text: no usable font in " + assetsDir + "/fonts nor " + kSystemRegular + "; text is not drawn");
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

void TextRenderer::Shutdown() {
    auto& st = State();
    for (auto& [key, font] : st.fonts)
        if (font) TTF_CloseFont(font);
    st.fonts.clear();
    st.index.clear();
    st.recent.clear();
    st.regularPath.clear();
    st.boldPath.clear();
    st.ready = false;
    if (st.ttfStarted) TTF_Quit();
    st.ttfStarted = false;
}

bool TextRenderer::Ready() { return State().ready; }

SpritePtr TextRenderer::Render(const TextRequest& request) {
    if (request.text.empty() || !Ready()) return nullptr;
    TextRequest r = Normalised(request);
    if (auto hit = Cached(r)) return hit;
    SpritePtr sprite = RenderUncached(r);
    if (sprite) Remember(r, sprite);
    return sprite;
}

Vec2 TextRenderer::Measure(const TextRequest& request) {
    if (request.text.empty() || !Ready()) return {};
    TextRequest r = Normalised(request);
    if (auto hit = Cached(r)) return {float(hit->image->width), float(hit->image->height)};
    if (Multiline(r)) {
        // Wrapped layout has no sizing call of its own; the picture is kept for the draw that follows.
        SpritePtr sprite = Render(r);
        return sprite ? Vec2{float(sprite->image->width), float(sprite->image->height)} : Vec2{};
    }
    TTF_Font* font = Font(r.pixelSize, r.bold, r.outlinePixels);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, r.text.c_str(), &w, &h) != 0) return {};
    return {float(w), float(h)};
}

}  // namespace engine
