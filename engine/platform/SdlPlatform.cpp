#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/AheadSurface.h"
#include "engine/platform/MixerAudio.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 960;  // a phone held upright
constexpr double kFirstScreenPaint = 0.004;  // seconds of painting a frame until the first screen is whole

// Where libX11 keeps the keyboard's compose table compiled, when the user has not chosen a
// place: without one it reads and compiles the whole table (thousands of lines) at every start,
// about 14 ms of opening the window. The same table is used either way. (libX11 never uses a
// user's cache for root.)
void UseComposeCache() {
    if (std::getenv("XCOMPOSECACHE")) return;
    namespace fs = std::filesystem;
    const fs::path dir = UserCacheDir("compose");
    if (dir.empty()) return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // libX11 trusts only a folder of the user's own that nobody else may write to.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!ec) setenv("XCOMPOSECACHE", dir.c_str(), 0);
}

class SdlPlatform : public Platform {
public:
    ~SdlPlatform() override {
        Join();
        audio_.reset();
        canvas_.reset();
        draw_.reset();  // its textures die with the renderer
        DropAhead();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Opens the window and the sound before returning.
    bool Open(const std::string& title, int width, int height) {
        BeforeOpening(width, height);
        opened_ = OpenWindow(title);
        ready_ = true;
        if (!AfterOpening()) return false;
        OpenSound();
        return true;
    }

    // The window opens on another thread while the caller goes on (the save, the fonts, the
    // first scene and its first draw list are ready about when the window is: SDL's video
    // start-up is mostly waiting on the X server and reading the keyboard's tables). The first
    // call that needs the window waits for it; from then on this thread alone uses SDL. Sound
    // opens after the first frame is on screen: a sound asked for before that is held until then.
    void StartOpening(const std::string& title, int width, int height) {
        BeforeOpening(width, height);
        soundLater_ = true;
        title_ = title;
        // An SDL thread: SDL lets go of what it kept for the thread when it ends.
        opener_ = SDL_CreateThread(&SdlPlatform::OpenerMain, "window", this);
        if (!opener_) {  // opened here, then
            opened_ = OpenWindow(title_);
            openerDone_.store(true, std::memory_order_release);
        }
    }

    bool openFailed() const override { return ready_ && !opened_; }
    bool headless() const override { return false; }
    // Until the window is open, the size it was asked for: the first frame is laid out for it.
    Vec2 ScreenSize() const override { return screen_; }

    void NewDraw() { NewDraw(renderer_, retained_); }
    void NewDraw(SDL_Renderer* renderer, bool retained) {
        draw_ = std::make_unique<SdlDraw>(renderer, retained);
        drawsAhead_ = ahead_ && renderer == ahead_->renderer();
        // The first screen shows as soon as it is built, with what can be painted in a few
        // milliseconds (the backgrounds come from the disk cache); the rest fills in over the
        // next frames instead of holding the window black until all of it is painted.
        draw_->PaintFirstScreenWithin(kFirstScreenPaint);
#ifndef __EMSCRIPTEN__
        // A start after the first shows its first screen without painting it. (A page's files
        // live in its memory: there the cache would only cost.)
        draw_->UsePictureCache(std::make_unique<PictureCache>());
#endif
    }

    std::vector<PlatformEvent> PollEvents() override {
        std::vector<PlatformEvent> out;
        // Nothing can have happened to a window that is not open yet.
        if (!ready_ && !openerDone_.load(std::memory_order_acquire)) return out;
        if (!Ready()) {
            out.push_back({PlatformEvent::Type::Quit});
            return out;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UseWindowRenderer();
                RefreshSizes();
                draw_->OutputResized();  // every picture is painted again for its new size
            }
            if (e.type == SDL_RENDER_DEVICE_RESET) {  // textures lost
                DropAhead();
                NewDraw();
            }
            events_.Translate(e, out);
        }
        return out;
    }

    // Nothing is presented while nothing changes; on the software renderer only the boxes
    // that changed are drawn and sent, on a GPU renderer a changed frame is drawn whole.
    bool Present(const DrawList& list) override {
        const Vec2 assumed = screen_;
        if (!ready_ && !openerDone_.load(std::memory_order_acquire)) DrawAhead(list);
        if (!Ready()) return false;
        // A window that came out another size than asked: the next frame is laid out for it.
        if (screen_ != assumed) return false;
        if (aheadUnsent_) {  // the frame drawn ahead, copied into the window's surface
            aheadUnsent_ = false;
            SDL_UpdateWindowSurface(window_);
            FirstShown();
            return true;
        }
        if (events_.TakeRedrawNeeded()) draw_->Invalidate();
        const std::vector<SDL_Rect>& boxes = draw_->DrawChanges(list);
        if (!boxes.empty()) {
            if (retained_) {
                SDL_RenderFlush(renderer_);
                SDL_UpdateWindowSurfaceRects(window_, boxes.data(), int(boxes.size()));
            } else {
                SDL_RenderPresent(renderer_);
            }
        }
        if (!boxes.empty()) FirstShown();
        return !boxes.empty();
    }

    bool Screenshot(const DrawList& list, const std::string& path) override {
        Ready();  // SDL is used by one thread at a time
        // Drawn apart from the window, with the software renderer, so the file is the same
        // whatever the graphics driver and the window is left untouched.
        int w = int(screen_.x), h = int(screen_.y);
        if (!canvas_ || canvas_->width() != w || canvas_->height() != h)
            canvas_ = std::make_unique<SoftwareCanvas>(w, h);
        if (!canvas_->ok()) return false;
        canvas_->Draw(list);
        bool saved = canvas_->SavePng(path);
        canvas_.reset();  // its pictures are not kept beside the window's
        return saved;
    }

    void PlayVoice(int sourceId, const AudioClipPtr& clip, float pitch, float volume) override {
        if (!audio_) {
            StopVoice(sourceId);  // one voice per source, as on the device
            heldVoices_.push_back({sourceId, clip, pitch, volume});
            return;
        }
        audio_->Play(sourceId, clip, pitch, volume);
    }
    void StopVoice(int sourceId) override {
        if (!audio_) {
            std::erase_if(heldVoices_, [sourceId](const HeldVoice& v) { return v.sourceId == sourceId; });
            return;
        }
        audio_->Stop(sourceId);
    }
    bool VoicePlaying(int sourceId) const override {
        if (!audio_)
            return std::any_of(heldVoices_.begin(), heldVoices_.end(),
                               [sourceId](const HeldVoice& v) { return v.sourceId == sourceId; });
        return audio_->Playing(sourceId);
    }
    // Until the device has been tried, sound is expected.
    bool audioAvailable() const override { return audio_ ? audio_->available() : soundLater_; }
    void PlayMusic(std::shared_ptr<MusicStream> stream, float volume) override {
        if (!audio_) {
            heldMusic_ = {std::move(stream), volume};
            return;
        }
        audio_->PlayMusic(std::move(stream), volume);
    }

    void SetTextInput(bool on) override {
        textInput_ = on;
        if (!ready_ || !opened_) return;  // set when the window opens
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        events_.SetTextInput(on);
    }

    bool SetScreenSize(int width, int height) override {
        if (width <= 0 || height <= 0) return false;
        if (!Ready()) return false;
        UseWindowRenderer();  // the window's surface is made anew for its new size
        SDL_SetWindowSize(window_, width, height);
        RefreshSizes();  // the size-changed event follows; the new size counts from now
        return true;
    }

    // SDL starts the desktop's opener (xdg-open and the like) as a program of its own, with
    // the address as one argument: no shell ever reads it.
    bool OpenUrl(const std::string& url) override {
        Ready();
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Error("Platform: couldn't open " + url + ": " + SDL_GetError());
        return false;
    }

    double Now() const override { return double(SDL_GetPerformanceCounter() - start_) / frequency_; }
    void SleepSeconds(double s) override {
        if (s > 0.0) SDL_Delay(Uint32(s * 1000.0));
    }
    void WaitForInput(double s) override {
        // A null event only looks: what arrives stays queued for PollEvents.
        if (s <= 0.0) return;
        if (Ready())
            SDL_WaitEventTimeout(nullptr, int(s * 1000.0));
        else
            SleepSeconds(s);
    }

private:
    struct HeldVoice {
        int sourceId;
        AudioClipPtr clip;
        float pitch, volume;
    };
    struct HeldMusic {
        std::shared_ptr<MusicStream> stream;
        float volume = 0.f;
    };

    // On the calling thread, before any other thread touches SDL.
    void BeforeOpening(int width, int height) {
#if defined(__GLIBC__)
        // A window's pictures are large buffers that come and go with what is shown: mapped
        // on their own, they go back to the system when freed instead of staying in the heap.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
        if (width <= 0 || height <= 0) {
            width = kDefaultWidth;
            height = kDefaultHeight;
        }
        requested_ = {width, height};
        screen_ = {float(width), float(height)};
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // scaled gem pictures stay smooth
#ifndef __EMSCRIPTEN__
        UseComposeCache();
#endif
        // SDL's clock starts here, so that the opening thread only reads it.
        frequency_ = double(SDL_GetPerformanceFrequency());
        start_ = SDL_GetPerformanceCounter();
    }

    // SDL's video, the window and its renderer. Touches only what nothing else reads until the
    // opening is waited for; its messages are logged then.
    bool OpenWindow(const std::string& title) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            openLog_.push_back({LogLevel::Error, std::string("Platform: SDL video failed: ") + SDL_GetError()});
            return false;
        }
        videoStarted_ = true;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, requested_.first,
                                   requested_.second, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            openLog_.push_back({LogLevel::Error, std::string("Platform: no window: ") + SDL_GetError()});
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            openLog_.push_back({LogLevel::Warning, std::string("Platform: no accelerated renderer (") + SDL_GetError() +
                                                       "); using software"});
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            openLog_.push_back({LogLevel::Error, std::string("Platform: no renderer: ") + SDL_GetError()});
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        openLog_.push_back({LogLevel::Info, std::string("Platform: renderer ") + (info.name ? info.name : "?")});
        // SDL's software renderer draws straight into the window's surface, which keeps its
        // pixels between frames: only what changed is drawn and sent to the screen.
        retained_ = info.name && std::string(info.name) == "software";
        // A GL renderer's context is current on the thread that made it; let it go, so that
        // the thread that draws makes it current there.
        if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window_, nullptr);
        return true;
    }

    // Back on the thread that goes on to use the window, once it is open (or failed to).
    bool AfterOpening() {
        for (const auto& [level, text] : openLog_) Log::Write(level, text);
        openLog_.clear();
        if (!opened_) {
            DropAhead();
            return false;
        }
        if (!AdoptAhead()) {
            DropAhead();
            NewDraw();
        }
        // SDL starts with it on; typed text is only wanted inside text fields.
        if (textInput_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        events_.SetTextInput(textInput_);
        events_.SetMouseAlsoTouches(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE));
        RefreshSizes();
        return true;
    }

    // Waits for the window's opening, if it is still going on; false when it failed.
    bool Ready() {
        if (!ready_) {
            Join();
            ready_ = true;
            AfterOpening();
        }
        return opened_;
    }

    static int OpenerMain(void* self) {
        auto* platform = static_cast<SdlPlatform*>(self);
        platform->opened_ = platform->OpenWindow(platform->title_);
        platform->openerDone_.store(true, std::memory_order_release);
        return 0;
    }

    void Join() {
        if (opener_) SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
    }

    void OpenSound() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            audioStarted_ = true;
        else
            Log::Warning(std::string("Platform: no SDL audio (") + SDL_GetError() + "); running silent");
        audio_ = std::make_unique<MixerAudio>();
        if (heldMusic_.stream) audio_->PlayMusic(std::move(heldMusic_.stream), heldMusic_.volume);
        heldMusic_ = {};
        for (auto& v : heldVoices_) audio_->Play(v.sourceId, v.clip, v.pitch, v.volume);
        heldVoices_.clear();
    }

    // The first frame is drawn while the window is still opening, with the software renderer
    // into pixels of our own laid out as a window's surface usually is, so that once the
    // window is there showing it is a copy (drawing it took 10-14 ms after the window opened,
    // half of it page faults, while this thread waited for the window).
    void DrawAhead(const DrawList& list) {
        if (ahead_ || aheadTried_) return;
        aheadTried_ = true;
        ahead_ = std::make_unique<AheadSurface>(requested_.first, requested_.second);
        if (!ahead_->renderer()) {
            DropAhead();
            return;
        }
        NewDraw(ahead_->renderer(), true);  // a surface keeps its pixels
        draw_->DrawChanges(list);
    }

    // Once the window is open: the frame drawn ahead goes into the window's surface, and the
    // same drawing goes on straight into that surface from then on (its pixels are the
    // window's), when the window got the software renderer and a surface laid out as guessed.
    bool AdoptAhead() {
        if (!ahead_ || !drawsAhead_ || !retained_) return false;  // retained: the window's renderer is software
        if (!ahead_->MoveInto(SDL_GetWindowSurface(window_))) return false;
        aheadUnsent_ = true;
        events_.TakeRedrawNeeded();  // the whole frame is there
        return true;
    }

    // The window's surface is made anew (resized): drawing goes back to the window's own
    // renderer, with every picture painted again.
    void UseWindowRenderer() {
        if (!ahead_) return;
        NewDraw();
        DropAhead();
    }

    void DropAhead() {
        if (drawsAhead_) draw_.reset();  // its textures die with the renderer
        drawsAhead_ = false;
        ahead_.reset();
        aheadUnsent_ = false;
    }

    void FirstShown() {
        if (soundLater_) {  // the first frame is on screen
            soundLater_ = false;
            OpenSound();
        }
    }

    void RefreshSizes() {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) {
            ow = ww;
            oh = wh;
        }
        screen_ = {float(ow), float(oh)};
        events_.SetSizes({float(ww), float(wh)}, screen_);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<AheadSurface> ahead_;  // the first frame's drawing, made before the window was open
    bool aheadTried_ = false, aheadUnsent_ = false, drawsAhead_ = false;
    std::unique_ptr<SdlDraw> draw_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::unique_ptr<MixerAudio> audio_;
    SdlEventTranslator events_;
    bool retained_ = false;
    Vec2 screen_{float(kDefaultWidth), float(kDefaultHeight)};
    bool videoStarted_ = false, audioStarted_ = false;
    SDL_Thread* opener_ = nullptr;
    std::string title_;
    std::atomic<bool> openerDone_{false};
    bool opened_ = false;  // written by the opening, read once it is waited for
    bool ready_ = false;   // the opening was waited for
    std::vector<std::pair<LogLevel, std::string>> openLog_;
    std::pair<int, int> requested_{kDefaultWidth, kDefaultHeight};
    bool soundLater_ = false;
    bool textInput_ = false;
    std::vector<HeldVoice> heldVoices_;
    HeldMusic heldMusic_;
    double frequency_ = 1.0;
    Uint64 start_ = 0;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const std::string& title, int width, int height) {
    auto platform = std::make_unique<SdlPlatform>();
    if (!platform->Open(title, width, height)) return nullptr;
    return platform;
}

std::unique_ptr<Platform> StartSdlPlatform(const std::string& title, int width, int height) {
#ifdef __EMSCRIPTEN__
    return CreateSdlPlatform(title, width, height);  // a page has no second thread to open it on
#else
    auto platform = std::make_unique<SdlPlatform>();
    platform->StartOpening(title, width, height);
    return platform;
#endif
}

}  // namespace engine
