// The text library (SDL_ttf, with FreeType, HarfBuzz and the eight libraries they pull in) is
// opened on its first use instead of before main: the game's first call, TTF_Init, comes while
// the window opens on its own thread, so loading it no longer holds the window back (mapping
// and linking it took about 2-3 ms of every start before main). These are the functions the
// engine calls, each handing on to the library's own; the game's executable links these
// instead of the library (any function not listed here links the library as before).
#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <mutex>
#include <type_traits>

// SDL_ttf 2's name on every Linux system.
#define LEXIDROP_TTF_SONAME "libSDL2_ttf-2.0.so.0"

namespace {

struct TextLibrary {
#define LEXIDROP_TTF_FUNCTIONS(X)                                                                      \
    X(int, TTF_Init, (), ())                                                                           \
    X(void, TTF_Quit, (), ())                                                                          \
    X(TTF_Font*, TTF_OpenFontRW, (SDL_RWops * src, int freesrc, int ptsize), (src, freesrc, ptsize))   \
    X(void, TTF_CloseFont, (TTF_Font * font), (font))                                                  \
    X(int, TTF_FontHeight, (const TTF_Font* font), (font))                                             \
    X(int, TTF_GetFontKerningSizeGlyphs32, (TTF_Font * font, Uint32 previous, Uint32 ch), (font, previous, ch)) \
    X(int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch))                            \
    X(int, TTF_GlyphMetrics32,                                                                         \
      (TTF_Font * font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance),          \
      (font, ch, minx, maxx, miny, maxy, advance))                                                     \
    X(SDL_Surface*, TTF_RenderGlyph32_Blended, (TTF_Font * font, Uint32 ch, SDL_Color fg), (font, ch, fg)) \
    X(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg)) \
    X(SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped, (TTF_Font * font, const char* text, SDL_Color fg, Uint32 wrap), \
      (font, text, fg, wrap))                                                                          \
    X(void, TTF_SetFontOutline, (TTF_Font * font, int outline), (font, outline))                       \
    X(int, TTF_SetFontSize, (TTF_Font * font, int ptsize), (font, ptsize))                             \
    X(void, TTF_SetFontStyle, (TTF_Font * font, int style), (font, style))                             \
    X(void, TTF_SetFontWrappedAlign, (TTF_Font * font, int align), (font, align))                      \
    X(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h))

#define LEXIDROP_TTF_POINTER(ret, name, params, args) ret(*name) params = nullptr;
    LEXIDROP_TTF_FUNCTIONS(LEXIDROP_TTF_POINTER)
#undef LEXIDROP_TTF_POINTER
    bool ok = false;
};

// Opened once, by whichever thread asks first; every function is found or none is used.
const TextLibrary& Library() {
    static TextLibrary lib;
    static std::once_flag once;
    std::call_once(once, [] {
        void* handle = dlopen(LEXIDROP_TTF_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        TextLibrary found;
        bool all = true;
#define LEXIDROP_TTF_FIND(ret, name, params, args)                                         \
    found.name = reinterpret_cast<ret(*) params>(dlsym(handle, #name)); \
    all = all && found.name;
        LEXIDROP_TTF_FUNCTIONS(LEXIDROP_TTF_FIND)
#undef LEXIDROP_TTF_FIND
        if (!all) return;  // an older library: no text rather than a call into nothing
        found.ok = true;
        lib = found;
    });
    return lib;
}

// What a call answers when the library could not be opened: no font, no picture, no size.
template <typename R>
R Missing() {
    if constexpr (!std::is_void_v<R>) {
        if constexpr (std::is_pointer_v<R>)
            return nullptr;
        else
            return R(-1);
    }
}

}  // namespace

extern "C" {
#define LEXIDROP_TTF_FORWARD(ret, name, params, args)                                \
    ret name params {                                                                 \
        const TextLibrary& lib = Library();                                           \
        if (!lib.ok) {                                                                \
            SDL_SetError("the text library " LEXIDROP_TTF_SONAME " could not be opened"); \
            return Missing<ret>();                                                    \
        }                                                                             \
        return lib.name args;                                                         \
    }
LEXIDROP_TTF_FUNCTIONS(LEXIDROP_TTF_FORWARD)
#undef LEXIDROP_TTF_FORWARD
}
