/*
 * Creates the persistent host object at engine start-up and keeps one shared reference to it,
 * which other code reads to reach the host.
 */
#include "helpers/SingletonHelper.h"

#include "platform/core/Engine.h"

namespace tf {

void SingletonHelper::Initialize(Engine& engine) {
    SceneObject& object = engine.GetScene().CreateObject(HostName);
    SetHost(Ref<SingletonHelper>(object.AddComponent<SingletonHelper>()));
    host_->Object().KeepAcrossLoads();
}

void SingletonHelper::InstallStartupHook() {
    // The static's initialiser runs once, so repeated calls add one hook.
    static const bool installed = [] {
        Engine::AddStartupHook(&SingletonHelper::Initialize);
        return true;
    }();
    (void)installed;
}

SceneObject* SingletonHelper::HostObject() {
    return host_.Present() ? &host_->Object() : nullptr;
}

}  // namespace tf
