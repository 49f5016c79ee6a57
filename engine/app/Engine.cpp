#include "engine/app/Engine.h"

#include "engine/app/FrameStep.h"

#include <algorithm>

#include "engine/core/ChangeDue.h"
#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
Engine* current = nullptr;
constexpr int kLoadFrames = 3;  // frames a background load takes before only the switch remains
// A still screen is looked at every this many frames: building the draw list to find that
// nothing changed is most of what an idle frame costs, and a change then shows at most two
// frames late. A frame with input, and every frame while things move, is looked at, and so
// are the two frames after a change: what is posed 30 times a second shows at that rate.
constexpr int kIdleLookEvery = 3;
// A screen still for this many frames rests: the interactive loop steps it at the resting rate
// and wakes at once for input; every resting frame is looked at. Whatever starts to move then
// shows at most one resting frame late, and the frames after it come at the full rate.
constexpr int kRestAfterFrames = 30;
constexpr double kRestFrame = 1.0 / 12.0;
// A screen is calm once this many frames brought no input and changed only where a change was
// announced (ChangeDue): the clock's next digit, a slow twinkle's next pose. The interactive
// loop then sleeps until the next announced change; the first change nobody announced
// (something set moving) brings back the full rate.
constexpr int kCalmAfterFrames = 30;
// The longest a calm screen is left alone: the clock's tenths fit in one frame, and a change
// nobody announced shows at most this late. Under the loop's cap on a frame's time.
constexpr double kCalmFrame = 0.11;
// A stall (a debugger, a suspended machine) must not fast-forward the game: a frame counts at
// most this much time, a little over a calm screen's longest frame.
constexpr double kLongestFrame = 0.125;
}  // namespace

Engine::Engine(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {
    current = this;
    Services::platform = platform_.get();
    Services::quitRequested = false;
    Time::Reset();
    Input::Reset();
    Platform* p = platform_.get();
    InputField::textInputHook = [p](bool on) { p->SetTextInput(on); };
}

Engine::~Engine() {
    scene_.reset();  // destruction steps still see the platform
    InputField::textInputHook = nullptr;
    Services::platform = nullptr;
    if (current == this) current = nullptr;
}

Engine* Engine::Current() { return current; }

bool Engine::quitRequested() const { return Services::quitRequested; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Engine::LoadSceneNow(const std::string& name) {
    if (!builders_.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    ApplySceneSwitch(name);
    return true;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->sceneName = name;
    if (!builders_.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    if (pendingLoad_) pendingLoad_->failed = true;  // a newer request replaces an older one
    pendingLoad_ = op;
    pendingLoadFrames_ = 0;
    return op;
}

void Engine::ApplySceneSwitch(const std::string& name) {
    scene_.reset();  // the old scene's destruction steps run before anything new exists
    ++sceneSwitches_;
    Input::Reset();
    // A scene left while paused (the pause panel's home button, a back key during a load) must
    // not hand its frozen clock on: every scene starts at normal speed.
    Time::timeScale = 1.f;
    scene_ = std::make_unique<Scene>(name);
    scene_->BeginCreationBatch();
    builders_[name](*scene_);
    scene_->EndCreationBatch();
    LayoutUi(*scene_, platform_->ScreenSize());  // so a click right after the switch finds its target
}

void Engine::Frame(float dt) {
    auto events = std::move(injected_);
    injected_.clear();
    for (auto& e : platform_->PollEvents()) events.push_back(std::move(e));
    std::erase_if(events, [](const PlatformEvent& e) {
        if (e.type != PlatformEvent::Type::Quit) return false;
        Services::quitRequested = true;
        return true;
    });
    // Whether this frame reaches what the last one announced; this frame announces anew.
    const bool due = ChangeDue::ReachedBy(dt);
    ChangeDue::Clear();
    // 1.-5.
    if (scene_) {
        StepFrame(*scene_, dt, events);
    } else {
        Input::BeginFrame();
        for (const auto& e : events) Input::Apply(e);
        AdvanceClock(dt);
    }
    // 6. background load
    if (pendingLoad_) {
        auto op = pendingLoad_;
        if (op->failed) {
            pendingLoad_.reset();
        } else if (++pendingLoadFrames_ < kLoadFrames) {
            op->progress = std::min(0.9f, 0.9f * float(pendingLoadFrames_) / float(kLoadFrames));
        } else {
            op->progress = 0.9f;
            if (op->allowSceneActivation) {
                pendingLoad_.reset();
                ApplySceneSwitch(op->sceneName);
                op->progress = 1.f;
                op->isDone = true;
            }
        }
    }
    // 7. Laid out whether or not frames are shown: the game reads where its rows ended up
    // (the board's fit between them), and a headless run must play as a window does.
    LayOut();
    if (!platform_->showsFrames()) return;
    // A change seen on a frame that was looked at is an announced one if an announced change
    // fell due since the last look.
    dueSinceLook_ = dueSinceLook_ || due;
    if (events.empty() && idleFrames_ > 1 && !resting() && !calm() && idleFrames_ % kIdleLookEvery != 0) {
        ++idleFrames_;
        ++calmFrames_;
        return;
    }
    BuildDrawList(frameList_);
    const bool changed = platform_->Present(frameList_);
    idleFrames_ = changed ? 0 : idleFrames_ + 1;
    calmFrames_ = !events.empty() || (changed && !dueSinceLook_) ? 0 : calmFrames_ + 1;
    dueSinceLook_ = false;
}

bool Engine::resting() const { return platform_->showsFrames() && idleFrames_ >= kRestAfterFrames; }

bool Engine::calm() const { return platform_->showsFrames() && calmFrames_ >= kCalmAfterFrames; }

double Engine::nextChangeIn() const { return ChangeDue::In(); }

double Engine::mayWaitFor(double wakeAfterDue) const {
    if (calm()) {
        const double due = nextChangeIn() + wakeAfterDue;
        if (due < kCalmFrame) return due;
        if (!resting()) return kCalmFrame;
    }
    return resting() ? kRestFrame : 0.0;
}

void Engine::LayOut() {
    if (scene_) LayoutUi(*scene_, platform_->ScreenSize());
}

DrawList Engine::BuildDrawList() const {
    DrawList list;
    BuildDrawList(list);
    return list;
}

void Engine::BuildDrawList(DrawList& list) const {
    list.clearColor = DrawList{}.clearColor;
    list.cmds.clear();
    if (!scene_) return;
    if (Camera* cam = Camera::main()) {
        list.clearColor = cam->background;
        SpriteRenderer::CollectWorldDraws(*scene_, *cam, list);
    }
    CollectUiDraws(*scene_, list);
}

bool Engine::Screenshot(const std::string& path) {
    if (scene_) LayoutUi(*scene_, platform_->ScreenSize());
    return platform_->Screenshot(BuildDrawList(), path);
}

void Engine::RunInteractive() {
    // A browser runs the loop itself, one frame per animation frame; there this call does
    // not come back, and the page keeps the engine and the scene alive.
    double lastCall = platform_->Now();
    auto browserFrame = [this, lastCall]() mutable {
        double now = platform_->Now();
        Frame(float(std::clamp(now - lastCall, 0.0, kLongestFrame)));  // a hidden tab must not fast-forward the game
        lastCall = now;
        return !Services::quitRequested;
    };
    if (platform_->DriveFrames(browserFrame)) return;

    constexpr double kFrame = 1.0 / 60.0;
    double last = platform_->Now();
    double next = last + kFrame;
    while (!Services::quitRequested) {
        double now = platform_->Now();
        float dt = float(std::clamp(now - last, 0.0, kLongestFrame));
        last = now;
        Frame(dt);
        // A resting or calm screen waits for input or its next frame in one wake-up, waking a
        // little after an announced change so that the frame's time is surely past it (the
        // machine's sleeps and waits round down to whole milliseconds). Input wakes it at once,
        // but frames never come more often than the full rate.
        const double wait = Services::quitRequested ? 0.0 : mayWaitFor(0.002);
        now = platform_->Now();
        if (wait > 0.0 && std::max(next, last + wait) > now) platform_->WaitForInput(std::max(next, last + wait) - now);
        now = platform_->Now();
        if (next > now) platform_->SleepSeconds(next - now);
        next = std::max(next + kFrame, platform_->Now() - kFrame);
    }
}

}  // namespace engine
