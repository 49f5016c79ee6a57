#include "engine/core/Routine.h"

#include "engine/core/ChangeDue.h"

namespace engine {
namespace {
// Sums of 1/60 drift by a few ulps; a wait that is due within a microsecond is due.
constexpr double kTimeSlack = 1e-6;

bool WaitIsOver(Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::WaitKind::None: return true;
        case Routine::WaitKind::Frame: return Time::frameCount > p.afterFrame;
        case Routine::WaitKind::Scaled: return Time::time + kTimeSlack >= p.until;
        case Routine::WaitKind::Unscaled: return Time::unscaledTime + kTimeSlack >= p.until;
        case Routine::WaitKind::Predicate: return !p.predicate || p.predicate();
    }
    return true;
}

// A timed wait is a moment something may change: a window's loop on a calm screen wakes for it.
void AnnounceWait(Routine::Handle h) {
    while (h && !h.done() && h.promise().child) h = h.promise().child;
    if (!h || h.done()) return;
    const auto& p = h.promise();
    if (p.wait == Routine::WaitKind::Scaled) ChangeDue::InGameSeconds(p.until - Time::time);
    if (p.wait == Routine::WaitKind::Unscaled) ChangeDue::InRealSeconds(p.until - Time::unscaledTime);
}

void Resume(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    if (p.error) {
        auto e = p.error;
        p.error = nullptr;
        std::rethrow_exception(e);
    }
}
}  // namespace

void Routine::Begin() {
    if (handle_ && !handle_.done()) Resume(handle_);
    AnnounceWait(handle_);
}

bool Routine::Tick() {
    if (!handle_ || TickHandle(handle_)) return true;
    AnnounceWait(handle_);
    return false;
}

bool Routine::TickHandle(Handle h) {
    if (h.done()) return true;
    auto& p = h.promise();
    if (p.child) {
        if (!TickHandle(p.child)) return false;
        p.child.destroy();
        p.child = {};
        Resume(h);  // the caller goes on in the same step its callee finished
        return h.done();
    }
    if (!WaitIsOver(p)) return false;
    Resume(h);
    return h.done();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    Resume(child);
    if (child.done()) {
        child.destroy();
        child = {};
        return false;
    }
    parent.promise().child = std::exchange(child, {});
    return true;
}

}  // namespace engine
