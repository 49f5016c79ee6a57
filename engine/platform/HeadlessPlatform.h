#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class SoftwareCanvas;

// The machine for scripted runs and tests: no window, no audio device, no video driver. Events
// come only from PushEvent; sounds are names in a list, "playing" until the frame clock's
// unscaled time passes their length; the clock itself moves only when someone sleeps on it.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(int width = 540, int height = 960);
    ~HeadlessPlatform() override;

    // What the next PollEvents returns, in push order.
    void PushEvent(PlatformEvent e);
    // A new screen size, announced to the game with a Resize event.
    void Resize(int width, int height);

    // Names of the clips played, oldest first.
    const std::vector<std::string>& PlayedClips() const { return played_; }
    std::vector<std::string> TakePlayedClips();
    int ActiveVoiceCount() const;
    const DrawList& lastPresented() const { return last_; }
    bool textInputOn() const { return textInput_; }

    bool headless() const override { return true; }
    Vec2 ScreenSize() const override { return {float(width_), float(height_)}; }
    std::vector<PlatformEvent> PollEvents() override;
    void Present(const DrawList& list) override { last_ = list; }
    bool Screenshot(const DrawList& list, const std::string& path) override;

    void PlayVoice(int sourceId, const AudioClipPtr& clip, float pitch, float volume) override;
    void StopVoice(int sourceId) override { voices_.erase(sourceId); }
    bool VoicePlaying(int sourceId) const override;
    bool audioAvailable() const override { return false; }

    void SetTextInput(bool on) override { textInput_ = on; }
    bool SetScreenSize(int width, int height) override;

    double Now() const override { return clock_; }
    void SleepSeconds(double s) override;

    // Opens nothing: the address is noted, so a script can see what a player would have seen open.
    bool OpenUrl(const std::string& url) override;
    const std::vector<std::string>& OpenedUrls() const { return opened_; }

private:
    int width_, height_;
    std::vector<PlatformEvent> pending_;
    DrawList last_;
    std::unique_ptr<SoftwareCanvas> canvas_;  // made on the first screenshot, remade on resize
    std::vector<std::string> played_;
    std::map<int, double> voices_;  // source id -> unscaled time its sound ends
    bool textInput_ = false;
    double clock_ = 0.0;
    std::vector<std::string> opened_;
};

}  // namespace engine
