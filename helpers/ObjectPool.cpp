#include "helpers/ObjectPool.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "helpers/TaskUtils.h"
#include "platform/async/FireAndForget.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace tf {

// The objects waiting for reuse, each at most once. Identity is the object's lifetime token, not
// its address: a destroyed object's memory may be reused by a new one that was never pooled.
class ObjectPool::Waiting {
public:
    void Add(Ref<SceneObject> obj) {
        const Lifetime* identity = obj.LifeToken().get();
        if (identity != nullptr && members_.insert(identity).second) {
            order_.push_back(std::move(obj));
        }
    }

    // The last one given back that still lives; the dead ones met on the way are dropped.
    SceneObject* TakeLive() {
        while (!order_.empty()) {
            const Ref<SceneObject> candidate = std::move(order_.back());
            order_.pop_back();
            members_.erase(candidate.LifeToken().get());
            if (candidate.Present()) {
                return candidate.Get();
            }
        }
        return nullptr;
    }

    std::size_t Count() const { return order_.size(); }

    // Nobody awaits this routine; a failed or cancelled task ends up in the log.
    static FireAndForget AddWhenDone(std::shared_ptr<Waiting> waiting, Ref<SceneObject> obj,
                                     Task task) {
        const std::string name = obj.Present() ? obj->Path() : std::string("a destroyed object");
        try {
            co_await task;
        } catch (const std::exception& error) {
            throw std::runtime_error("pooled object \"" + name +
                                     "\" was not given back: " + error.what());
        }
        waiting->Add(std::move(obj));
    }

private:
    std::vector<Ref<SceneObject>> order_;
    std::unordered_set<const Lifetime*> members_;
};

ObjectPool::ObjectPool(TemplateRef templateRef)
    : template_(std::move(templateRef)), waiting_(std::make_shared<Waiting>()) {}

ContentResult<SceneObject*> ObjectPool::GetOrInstantiate(Task autoAddOnComplete) {
    SceneObject* object = waiting_->TakeLive();
    if (object == nullptr) {
        ContentResult<SceneObject*> made = template_.Instantiate();
        if (!made) {
            return made;
        }
        object = made.Value();
    }
    if (autoAddOnComplete.Valid()) {
        AddOnComplete(Ref<SceneObject>(object), std::move(autoAddOnComplete));
    }
    return object;
}

ContentResult<SceneObject*> ObjectPool::GetOrInstantiate(float autoAddAfterSeconds, bool realtime) {
    ContentResult<SceneObject*> taken = GetOrInstantiate();
    if (taken) {
        // The wait runs on the host of the engine the object lives in.
        SceneObject* object = taken.Value();
        AddOnComplete(Ref<SceneObject>(object),
                      TaskUtils::WaitForSeconds(object->GetScene().GetEngine(), autoAddAfterSeconds,
                                                realtime));
    }
    return taken;
}

void ObjectPool::AddOnComplete(Ref<SceneObject> obj, Task addOnComplete) {
    Waiting::AddWhenDone(waiting_, std::move(obj), std::move(addOnComplete));
}

void ObjectPool::Add(Ref<SceneObject> obj) {
    waiting_->Add(std::move(obj));
}

std::size_t ObjectPool::WaitingCount() const {
    return waiting_->Count();
}

}  // namespace tf
