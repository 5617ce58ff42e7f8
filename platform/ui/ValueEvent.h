#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tf {

// Listeners that code connects to a control's value changes (the tuning panel's rows); they
// run in the order added, after the control's content-wired listeners. An exception from one
// leaves Invoke() and the rest do not run.
template <class T>
class ValueEvent {
public:
    void AddListener(std::function<void(const T&)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(const T& value) const {
        // By index, with copies: a listener may add listeners while this runs.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            const auto listener = listeners_[i];
            if (listener) {
                listener(value);
            }
        }
    }

private:
    std::vector<std::function<void(const T&)>> listeners_;
};

}  // namespace tf
