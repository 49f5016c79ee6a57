/*
 * Calls subscribed handlers in the order they were added. Entries are only marked as removed while
 * a raise is running and are erased once the outermost one ends, so the indices in use stay valid.
 */
#include "engine/core/Event.h"

#include <algorithm>

namespace engine {

void Event::Subscribe(const void* owner, std::function<void()> handler) {
    entries_.push_back({owner, std::move(handler), false});
}

void Event::Unsubscribe(const void* owner) {
    for (auto& e : entries_) {
        // Every live entry of this owner goes, including repeated subscriptions.
        if (e.owner == owner && !e.removed) {
            e.removed = true;
            needsCompaction_ = true;
        }
    }
    if (raising_ == 0 && needsCompaction_) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        needsCompaction_ = false;
    }
}

void Event::Raise() {
    ++raising_;
    const size_t count = entries_.size();  // handlers added during this raise wait for the next
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        // Calling the copy keeps the handler alive even if its entry moves to new storage during
        // the call.
        auto handler = entries_[i].handler;  // the vector may grow under us
        handler();
    }
    --raising_;
    // A handler may raise the same event again; only the outermost raise may erase.
    if (raising_ == 0 && needsCompaction_) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        needsCompaction_ = false;
    }
}

bool Event::HasSubscribers() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
}

void Event::Clear() {
    if (raising_ > 0) {
        for (auto& e : entries_) e.removed = true;
        needsCompaction_ = true;
    } else {
        entries_.clear();
    }
}

}  // namespace engine
