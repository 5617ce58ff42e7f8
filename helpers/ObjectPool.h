#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/async/Task.h"
#include "platform/content/ContentResult.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Ref.h"

namespace tf {

class SceneObject;

// Copies of one template kept for reuse, for short-lived effects (dust, confetti, bubbles).
// The pool only stores and hands out: it never activates, moves or resets what it holds, so an
// object comes back out in the state it was given back in. It holds references only; the scene
// owns the objects, and one destroyed while waiting is dropped when the pool next meets it.
// Main thread only.
class ObjectPool {
public:
    explicit ObjectPool(TemplateRef templateRef = {});
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() = default;

    // What GetOrInstantiate copies when no live object waits.
    const TemplateRef& Template() const { return template_; }
    void SetTemplate(TemplateRef templateRef) { template_ = std::move(templateRef); }

    // A waiting live object, or a fresh copy of the template (the template's content errors
    // when it cannot be made). With a task, the object comes back by itself when it completes.
    ContentResult<SceneObject*> GetOrInstantiate(Task autoAddOnComplete = {});
    // The object comes back after the delay, in scaled game time or real time, always on a
    // later frame, also for a delay of 0 or less. With no live "GameHelpers" host the wait is
    // cancelled: the object is handed out but never comes back, and the log says so.
    ContentResult<SceneObject*> GetOrInstantiate(float autoAddAfterSeconds, bool realtime = false);

    // Gives the object back once the task completes: at once when it already has (or for no
    // task at all); never when it fails or is cancelled, which is logged instead.
    void AddOnComplete(Ref<SceneObject> obj, Task addOnComplete);
    // Puts the object among the waiting ones; one already waiting stays there once.
    void Add(Ref<SceneObject> obj);

    // Objects waiting, dead ones not yet dropped included.
    std::size_t WaitingCount() const;

private:
    class Waiting;

    TemplateRef template_;
    // Shared with the returns still under way, which may outlive the pool.
    std::shared_ptr<Waiting> waiting_;
};

}  // namespace tf
