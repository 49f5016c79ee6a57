#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

enum class Key { None, Escape, Enter, Backspace, Left, Right, Delete, Home, End };

// What arrived from the operating system since the previous poll, in order.
struct PlatformEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Wheel, Key, Text, Quit, Resize } type;
    Vec2 position{};  // pointer events: screen pixels, y down
    Key key = Key::None;
    std::string text;   // Text: UTF-8
    float wheel = 0.f;  // Wheel: notches turned, positive away from the player (scrolls up)
};

// The seam between the engine and the machine. The SDL backend opens a window, draws with
// the SDL renderer and mixes sound on an SDL audio device; the headless backend has no window
// and no audio device, keeps a fixed screen size, and draws (with a software renderer) only
// when a screenshot is asked for.
class Platform {
public:
    virtual ~Platform() = default;

    virtual bool headless() const = 0;
    // Whether frames are shown at all: when not, the engine builds no draw list for them and
    // nothing is painted, only screenshots draw.
    virtual bool showsFrames() const { return !headless(); }
    virtual Vec2 ScreenSize() const = 0;  // pixels

    virtual std::vector<PlatformEvent> PollEvents() = 0;
    // Called with what the frame shows, when frames are shown; a backend draws only what
    // differs from the previous frame, and nothing for an equal list. True when something
    // changed on screen.
    virtual bool Present(const DrawList& list) = 0;
    // Saves the last presented list as a PNG file; false (and a log line) on failure.
    virtual bool Screenshot(const DrawList& list, const std::string& path) = 0;

    // Sound: one voice per source id; starting a voice stops that id's previous sound.
    virtual void PlayVoice(int sourceId, const AudioClipPtr& clip, float pitch, float volume) = 0;
    virtual void StopVoice(int sourceId) = 0;
    virtual bool VoicePlaying(int sourceId) const = 0;
    virtual bool audioAvailable() const = 0;

    // One music stream at a time, mixed under the voices and ducked a little while a voice
    // sounds. Null stops the music. A backend without sound only keeps nothing.
    virtual void PlayMusic(std::shared_ptr<MusicStream> /*stream*/, float /*volume*/) {}

    // Asks for a new screen size (a script trying window shapes); the game hears of it as a
    // Resize event. False when the machine cannot change it.
    virtual bool SetScreenSize(int /*width*/, int /*height*/) { return false; }

    // Typed text arrives only while text input is on (shows the on-screen keyboard on phones).
    virtual void SetTextInput(bool on) = 0;

    // Seconds from an arbitrary start; the frame loop paces itself with these.
    virtual double Now() const = 0;
    virtual void SleepSeconds(double s) = 0;
    // Sleeps up to `s` seconds, waking as soon as input arrives (left for the next poll).
    virtual void WaitForInput(double s) { SleepSeconds(s); }

    // A window opened in the background (StartSdlPlatform) tells here, once something has
    // waited for it, that it could not be opened; its polls then bring a Quit.
    virtual bool openFailed() const { return false; }

    // Hands an address to the system's browser (or whatever opens such addresses); false when
    // it could not be handed over. The caller checks the address: this only passes it on.
    // A machine without a browser keeps this default. Every member is defined here, so the
    // class's type information lives wherever it is used: the world's components ask the
    // platform for sizes without linking the platform's library.
    virtual bool OpenUrl(const std::string& url) {
        Log::Warning("Platform: nothing here opens addresses; not opened: " + url);
        return false;
    }

    // A machine that runs the frame loop itself (a browser calls back once per animation
    // frame and must never be blocked) takes `frame` here and returns true, if it returns at
    // all: the browser's never does, and the page keeps the program's objects alive. The
    // engine's own loop then does not run. `frame` returns false once the game wants to stop.
    virtual bool DriveFrames(std::function<bool()> frame) {
        (void)frame;
        return false;
    }
};

// Null (and a log line) when no window can be opened; width or height <= 0 gives 540x960.
std::unique_ptr<Platform> CreateSdlPlatform(const std::string& title, int width, int height);
// The same window opened on another thread while the caller goes on; the first call that needs
// it waits for it, and a failure shows as `openFailed` and a Quit. Sound opens after the first
// frame is presented, holding what is played before that. (The browser build opens it at once.)
std::unique_ptr<Platform> StartSdlPlatform(const std::string& title, int width, int height);
// The machine's own screen: the SDL window on a desktop (opening in the background); in the browser build, the page's
// canvas (engine/platform/WebPlatform.cpp), which takes the page's size, not the one asked.
std::unique_ptr<Platform> CreateWindowPlatform(const std::string& title, int width, int height);
// 0x0 gives 540x960. See engine/platform/HeadlessPlatform.h for the hooks scripts use.
std::unique_ptr<Platform> CreateHeadlessPlatform(int width, int height);

}  // namespace engine
