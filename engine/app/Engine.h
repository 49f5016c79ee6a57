#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"

namespace engine {

// A background scene load. `progress` climbs to 0.9 while loading and stays there until the
// switch, which happens at a frame boundary once `allowSceneActivation` is true.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0.f;
    bool isDone = false;
    bool failed = false;  // unknown scene: done at once, nothing changes
    bool allowSceneActivation = true;
};

// Owns the platform, the current scene and the frame loop. The order of one frame:
//   1.-5. the scene's frame step (engine/app/FrameStep.h): input, clock, first-activation
//      steps, the focused text field, the back key, per-frame steps, routines, destroys
//   6. a finished scene load switches scenes; every scene starts at time scale 1
//   7. layout, and drawing when the platform shows frames: it presents only what changed, and
//      a screen that did not change is looked at again every third frame (at once after input,
//      on the two frames after a change, every frame once it rests or is calm: see resting()
//      and calm()).
//      A platform that shows none (headless) draws nothing unless a screenshot is asked for.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(std::unique_ptr<Platform> platform);
    ~Engine();
    static Engine* Current();

    Platform& platform() { return *platform_; }
    Scene* scene() { return scene_.get(); }
    // Counts scene switches. A caller that runs frames while holding pointers into the scene
    // compares it before and after: a new scene may sit at the old one's address.
    uint64_t sceneSwitches() const { return sceneSwitches_; }

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Switches now, between frames (scripts, start-up). Unknown names: logged, nothing changes.
    bool LoadSceneNow(const std::string& name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);

    void Frame(float dt);
    // Lays the UI out now (every frame does, at its end).
    void LayOut();
    // Queues an event as if the machine had sent it; it arrives at the next frame's input step.
    void Inject(const PlatformEvent& e) { injected_.push_back(e); }
    DrawList BuildDrawList() const;
    // The same into `list`, whose storage is reused.
    void BuildDrawList(DrawList& list) const;
    bool Screenshot(const std::string& path);
    // The shown screen has not changed for half a second: the interactive loop then steps it
    // 12 times a second instead of 60, waking at once for input. Never true headless.
    bool resting() const;
    // No input and nothing changed but what was announced (ChangeDue) for half a second: the
    // interactive loop then sleeps until the next announced change (at most a resting frame),
    // waking at once for input. Never true headless.
    bool calm() const;
    // Real seconds from this frame to the next change announced during it (infinite: none).
    double nextChangeIn() const;
    // How long after this frame the next may wait (0: the full rate): until the next announced
    // change on a calm screen (at most 0.11 s), a resting frame on a resting one. Input ends
    // the wait at once. The interactive loop and a script played in a window both keep to it;
    // the first wakes `wakeAfterDue` after an announced change to be sure to be past it.
    double mayWaitFor(double wakeAfterDue = 0.0) const;

    // Interactive loop at real time, capped at 60 Hz (slower while calm or resting), until quit. Where
    // the machine runs the loop itself (Platform::DriveFrames: a browser), this never returns
    // and the caller's stack frame is reused: the engine and everything its frames reach must
    // be on the heap.
    void RunInteractive();
    bool quitRequested() const;

private:
    void ApplySceneSwitch(const std::string& name);

    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, SceneBuilder> builders_;
    std::shared_ptr<AsyncLoad> pendingLoad_;
    int pendingLoadFrames_ = 0;
    uint64_t sceneSwitches_ = 0;
    std::vector<PlatformEvent> injected_;
    DrawList frameList_;
    int idleFrames_ = 0;  // frames since the screen last changed
    int calmFrames_ = 0;  // frames since input or a change nobody announced
    bool dueSinceLook_ = false;  // an announced change fell due since the screen was last looked at
};

}  // namespace engine
