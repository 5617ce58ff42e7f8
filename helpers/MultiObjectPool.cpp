/*
 * Routes each call to the pool that belongs to the given template. The lookup makes a missing pool
 * on the spot, so even giving back an object for a template not seen before creates one. What the
 * chosen pool returns, content errors included, passes through unchanged.
 */
#include "helpers/MultiObjectPool.h"

#include <stdexcept>
#include <utility>

namespace tf {

ContentResult<SceneObject*> MultiObjectPool::GetOrInstantiate(const TemplateRef& templateRef,
                                                              float autoAddAfterSeconds,
                                                              bool realtime) {
    ObjectPool& pool = GetOrCreatePool(templateRef);
    return pool.GetOrInstantiate(autoAddAfterSeconds, realtime);
}

ContentResult<SceneObject*> MultiObjectPool::GetOrInstantiate(const TemplateRef& templateRef,
                                                              Task autoAddOnComplete) {
    return GetOrCreatePool(templateRef).GetOrInstantiate(std::move(autoAddOnComplete));
}

void MultiObjectPool::AddOnComplete(const TemplateRef& templateRef, Ref<SceneObject> obj,
                                    Task addOnComplete) {
    GetOrCreatePool(templateRef).AddOnComplete(std::move(obj), std::move(addOnComplete));
}

void MultiObjectPool::Add(const TemplateRef& templateRef, Ref<SceneObject> obj) {
    GetOrCreatePool(templateRef).Add(std::move(obj));
}

ObjectPool& MultiObjectPool::GetOrCreatePool(const TemplateRef& templateRef) {
    if (templateRef.Empty()) {
        throw std::invalid_argument("an object pool needs a template; none was given");
    }
    // The first argument is the key, the second the new pool's constructor argument. The returned
    // reference stays good when later templates make the map rehash.
    return pools_.try_emplace(templateRef, templateRef).first->second;
}

}  // namespace tf
