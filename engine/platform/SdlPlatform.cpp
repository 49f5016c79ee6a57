#include <SDL.h>

#include <memory>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/MixerAudio.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 960;  // a phone held upright

class SdlPlatform : public Platform {
public:
    ~SdlPlatform() override {
        audio_.reset();
        canvas_.reset();
        draw_.reset();  // its textures die with the renderer
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(const std::string& title, int width, int height) {
#if defined(__GLIBC__)
        // A window's pictures are large buffers that come and go with what is shown: mapped
        // on their own, they go back to the system when freed instead of staying in the heap.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // scaled gem pictures stay smooth
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Platform: SDL video failed: ") + SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            audioStarted_ = true;
        else
            Log::Warning(std::string("Platform: no SDL audio (") + SDL_GetError() + "); running silent");

        if (width <= 0 || height <= 0) {
            width = kDefaultWidth;
            height = kDefaultHeight;
        }
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error(std::string("Platform: no window: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            Log::Warning(std::string("Platform: no accelerated renderer (") + SDL_GetError() + "); using software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            Log::Error(std::string("Platform: no renderer: ") + SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        Log::Info(std::string("Platform: renderer ") + (info.name ? info.name : "?"));
        // SDL's software renderer draws straight into the window's surface, which keeps its
        // pixels between frames: only what changed is drawn and sent to the screen.
        retained_ = info.name && std::string(info.name) == "software";

        NewDraw();
        audio_ = std::make_unique<MixerAudio>();
        SDL_StopTextInput();  // SDL starts with it on; typed text is only wanted inside text fields
        events_.SetMouseAlsoTouches(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE));
        RefreshSizes();
        frequency_ = double(SDL_GetPerformanceFrequency());
        start_ = SDL_GetPerformanceCounter();
        return true;
    }

    bool headless() const override { return false; }
    Vec2 ScreenSize() const override { return screen_; }

    void NewDraw() {
        draw_ = std::make_unique<SdlDraw>(renderer_, retained_);
        // The first screen shows as soon as it is built, with what can be painted in a few
        // milliseconds (the backgrounds come from the disk cache); the rest fills in over the
        // next frames instead of holding the window black until all of it is painted.
        draw_->PaintFirstScreenWithin(0.004);
#ifndef __EMSCRIPTEN__
        // A start after the first shows its first screen without painting it. (A page's files
        // live in its memory: there the cache would only cost.)
        draw_->UsePictureCache(std::make_unique<PictureCache>());
#endif
    }

    std::vector<PlatformEvent> PollEvents() override {
        std::vector<PlatformEvent> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                RefreshSizes();
                draw_->OutputResized();  // every picture is painted again for its new size
            }
            if (e.type == SDL_RENDER_DEVICE_RESET) NewDraw();  // textures lost
            events_.Translate(e, out);
        }
        return out;
    }

    // Nothing is presented while nothing changes; on the software renderer only the boxes
    // that changed are drawn and sent, on a GPU renderer a changed frame is drawn whole.
    bool Present(const DrawList& list) override {
        if (events_.TakeRedrawNeeded()) draw_->Invalidate();
        const std::vector<SDL_Rect>& boxes = draw_->DrawChanges(list);
        if (boxes.empty()) return false;
        if (retained_) {
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(window_, boxes.data(), int(boxes.size()));
        } else {
            SDL_RenderPresent(renderer_);
        }
        return true;
    }

    bool Screenshot(const DrawList& list, const std::string& path) override {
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
        audio_->Play(sourceId, clip, pitch, volume);
    }
    void StopVoice(int sourceId) override { audio_->Stop(sourceId); }
    bool VoicePlaying(int sourceId) const override { return audio_->Playing(sourceId); }
    bool audioAvailable() const override { return audio_->available(); }
    void PlayMusic(std::shared_ptr<MusicStream> stream, float volume) override {
        audio_->PlayMusic(std::move(stream), volume);
    }

    void SetTextInput(bool on) override {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        events_.SetTextInput(on);
    }

    bool SetScreenSize(int width, int height) override {
        if (width <= 0 || height <= 0) return false;
        SDL_SetWindowSize(window_, width, height);
        RefreshSizes();  // the size-changed event follows; the new size counts from now
        return true;
    }

    // SDL starts the desktop's opener (xdg-open and the like) as a program of its own, with
    // the address as one argument: no shell ever reads it.
    bool OpenUrl(const std::string& url) override {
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
        if (s > 0.0) SDL_WaitEventTimeout(nullptr, int(s * 1000.0));
    }

private:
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
    std::unique_ptr<SdlDraw> draw_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::unique_ptr<MixerAudio> audio_;
    SdlEventTranslator events_;
    bool retained_ = false;
    Vec2 screen_{float(kDefaultWidth), float(kDefaultHeight)};
    bool videoStarted_ = false, audioStarted_ = false;
    double frequency_ = 1.0;
    Uint64 start_ = 0;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const std::string& title, int width, int height) {
    auto platform = std::make_unique<SdlPlatform>();
    if (!platform->Open(title, width, height)) return nullptr;
    return platform;
}

}  // namespace engine
