#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers bound to a widget (a button's click, a field's submit). A handler may add
// or remove handlers while the event runs; the running call still sees the old list.
template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot) h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace engine
