#pragma once

#include <cstddef>
#include <unordered_map>

#include "helpers/ObjectPool.h"

namespace tf {

// One ObjectPool per template, made on the template's first use and kept as long as this lives.
// Every operation goes to the pool of the template it is given. Giving no template (an empty
// reference) throws std::invalid_argument before any pool is touched.
class MultiObjectPool {
public:
    MultiObjectPool() = default;
    MultiObjectPool(const MultiObjectPool&) = delete;
    MultiObjectPool& operator=(const MultiObjectPool&) = delete;
    ~MultiObjectPool() = default;

    ContentResult<SceneObject*> GetOrInstantiate(const TemplateRef& templateRef,
                                                 float autoAddAfterSeconds, bool realtime = false);
    ContentResult<SceneObject*> GetOrInstantiate(const TemplateRef& templateRef,
                                                 Task autoAddOnComplete = {});
    void AddOnComplete(const TemplateRef& templateRef, Ref<SceneObject> obj, Task addOnComplete);
    void Add(const TemplateRef& templateRef, Ref<SceneObject> obj);

    // Templates that have a pool.
    std::size_t PoolCount() const { return pools_.size(); }

private:
    ObjectPool& GetOrCreatePool(const TemplateRef& templateRef);

    std::unordered_map<TemplateRef, ObjectPool> pools_;
};

}  // namespace tf
