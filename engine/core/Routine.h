#pragma once
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"

namespace engine {

// A timed routine: a C++20 coroutine owned by a component (Component::StartRoutine).
// It runs at once up to its first wait; afterwards the frame loop checks its wait once a
// frame, after the per-frame steps. Scaled waits read Time::time, so a time scale of 0
// freezes them with no extra code. Destroying the owner destroys the routine's frame and
// runs its locals' destructors.
//
// g++ 12 miscompiles awaiters with non-trivial members when brace-initialised, and capturing
// lambdas written inside a co_await expression: give such awaiters a constructor and bind
// lambdas to a named local first.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Scaled, Unscaled, Predicate };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        int64_t afterFrame = 0;
        std::function<bool()> predicate;
        Handle child;  // a routine this one awaits; owned here
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Runs the routine up to its first wait.
    void Begin();
    // Resumes the routine if its wait is over; returns true once it has finished.
    // An exception thrown inside the routine is rethrown here.
    bool Tick();

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it in place: the caller goes on when it has finished.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const {}
        ~Awaiter() {
            if (child) child.destroy();
        }
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    static bool TickHandle(Handle h);
    Handle handle_;
};

// Waits this many seconds of scaled time (frozen while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::WaitKind::Scaled;
        p.until = Time::time + double(seconds);
    }
    void await_resume() const noexcept {}
};

// Waits real seconds: keeps counting while the game is paused (ad countdowns).
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::WaitKind::Unscaled;
        p.until = Time::unscaledTime + double(seconds);
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::WaitKind::Frame;
        p.afterFrame = Time::frameCount;
    }
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = Routine::WaitKind::Predicate;
        p.predicate = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
