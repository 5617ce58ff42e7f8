#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/fields/OutOfLineCodec.h"

namespace tf {

class Component;

// An event wired in content (a button's click): a list of listeners, each a method of a
// component in the same template, called in content order by Invoke(); listeners added by
// code run after them, in the order added. A listener whose component is gone is skipped.
// An exception from a listener leaves Invoke() and the remaining listeners do not run.
//
// Content form: [{"target": "Screens/Win", "method": "Continue"}], with an optional
// "component": "WinScreen" when several components of the target have the method.
class ContentEvent {
public:
    // One listener wired in content.
    struct Wired {
        std::string target;
        std::string component;
        std::string method;
        Ref<Component> bound;
        std::function<void(Component&)> call;
    };

    void AddListener(std::function<void()> listener) { added_.push_back(std::move(listener)); }
    void RemoveAddedListeners() { added_.clear(); }
    void Invoke() const;

    const std::vector<Wired>& WiredListeners() const { return wired_; }
    std::vector<Wired>& WiredListeners() { return wired_; }
    std::size_t ListenerCount() const { return wired_.size() + added_.size(); }

private:
    std::vector<Wired> wired_;
    std::vector<std::function<void()>> added_;
};

// An event field of content: [{"target": path, "method": name, "component": type}, ...], the
// component optional.
template <>
struct ValueCodec<ContentEvent> : OutOfLineCodec<ContentEvent> {};

}  // namespace tf
