// The browser's machine: the page's canvas, driven by the page's animation frames. Drawing,
// pointer, keyboard and sound go through SDL, which draws on the canvas with WebGL and plays
// through Web Audio; what differs from a desktop window is who runs the loop, when sound may
// start, and that nothing here may ever block the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Browsers keep a page's audio suspended until the player touches it (the page's script
// resumes SDL's audio context on the first touch, click or key). Sounds asked for before then
// are dropped rather than queued, so they do not all burst out at the first touch.
bool AudioRunning() {
    // Script inside: C++ formatting would break it.
    // clang-format off
    return EM_ASM_INT({
        var sdl = Module['SDL2'];
        return sdl && sdl.audioContext && sdl.audioContext.state === 'running' ? 1 : 0;
    }) != 0;
    // clang-format on
}

class WebPlatform : public Platform {
public:
    explicit WebPlatform(std::unique_ptr<Platform> canvas) : canvas_(std::move(canvas)) {}

    bool headless() const override { return false; }
    Vec2 ScreenSize() const override { return canvas_->ScreenSize(); }
    std::vector<PlatformEvent> PollEvents() override { return canvas_->PollEvents(); }

    bool Present(const DrawList& list) override {
        const bool shown = canvas_->Present(list);
        if (shown && !presented_) {
            presented_ = true;
            // For the page (it takes its loading text away) and for the time-to-first-frame figure.
            // Script inside: C++ formatting would break it.
            // clang-format off
            EM_ASM({
                if (typeof performance !== 'undefined' && performance.mark) performance.mark('lexidrop-first-frame');
                if (Module['onFirstFrame']) Module['onFirstFrame']();
            });
            // clang-format on
        }
        return shown;
    }
    bool Screenshot(const DrawList& list, const std::string& path) override { return canvas_->Screenshot(list, path); }

    void PlayVoice(int sourceId, const AudioClipPtr& clip, float pitch, float volume) override {
        if (AudioRunning()) canvas_->PlayVoice(sourceId, clip, pitch, volume);
    }
    void StopVoice(int sourceId) override { canvas_->StopVoice(sourceId); }
    bool VoicePlaying(int sourceId) const override { return canvas_->VoicePlaying(sourceId); }
    bool audioAvailable() const override { return canvas_->audioAvailable(); }

    // The music starts with the page's sound, at the first touch.
    void PlayMusic(std::shared_ptr<MusicStream> stream, float volume) override {
        canvas_->PlayMusic(std::move(stream), volume);
    }

    void SetTextInput(bool on) override { canvas_->SetTextInput(on); }

    // A new tab; the game's page stays where it is.
    bool OpenUrl(const std::string& url) override {
        // Script inside: C++ formatting would break it.
        // clang-format off
        return EM_ASM_INT(
                   {
                       try {
                           window.open(UTF8ToString($0), "_blank", "noopener");
                           return 1;
                       } catch (e) {
                           return 0;
                       }
                   },
                   url.c_str()) != 0;
        // clang-format on
    }

    double Now() const override { return canvas_->Now(); }
    // A page that sleeps freezes the tab; the browser paces the frames instead.
    void SleepSeconds(double) override {}

    bool DriveFrames(std::function<bool()> frame) override {
        frame_ = std::move(frame);
        // 0 frames a second: the browser's animation frames. The last argument unwinds the
        // caller's stack, so this does not return; the objects on the heap live on.
        emscripten_set_main_loop_arg(&WebPlatform::Step, this, 0, 1);
        return true;
    }

private:
    static void Step(void* self) {
        auto* platform = static_cast<WebPlatform*>(self);
        if (platform->frame_()) return;
        // The game asked to stop: a page cannot close itself, so it says so and stays.
        emscripten_cancel_main_loop();
        // Script inside: C++ formatting would break it.
        // clang-format off
        EM_ASM({
            if (Module['onQuit']) Module['onQuit']();
        });
        // clang-format on
    }

    std::unique_ptr<Platform> canvas_;
    std::function<bool()> frame_;
    bool presented_ = false;
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const std::string& title, int width, int height) {
    // The canvas fills the page by its style sheet; SDL then sizes its pixels to the page's
    // size times the device pixel ratio and follows resizes and rotations.
    auto canvas = CreateSdlPlatform(title, width, height);
    if (!canvas) return nullptr;
    Log::Info("Platform: browser canvas " + std::to_string(int(canvas->ScreenSize().x)) + "x" +
              std::to_string(int(canvas->ScreenSize().y)) + " pixels at device pixel ratio " +
              std::to_string(emscripten_get_device_pixel_ratio()));
    return std::make_unique<WebPlatform>(std::move(canvas));
}

}  // namespace engine
