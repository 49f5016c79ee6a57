#pragma once
#include <functional>
#include <vector>

namespace engine {

// An argument-less notification. Handlers are keyed by their owner so that an owner can
// remove exactly its own handler; removing (or adding) during a raise is safe: removed
// handlers are skipped at once, added ones are called from the next raise on.
class Event {
public:
    void Subscribe(const void* owner, std::function<void()> handler);
    void Unsubscribe(const void* owner);
    void Raise();
    bool HasSubscribers() const;
    void Clear();

private:
    struct Entry {
        const void* owner;
        std::function<void()> handler;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    int raising_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace engine
