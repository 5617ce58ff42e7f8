/*
 * Builds the object that hosts routines for an engine, publishes its component in that engine's
 * instance slot, and answers later lookups from the slot.
 */
#include "helpers/SingletonHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"

namespace tf {

void SingletonHelper::Initialize(Engine& engine) {
    SceneObject& object = engine.GetScene().CreateObject(HostName);
    SingletonHelper& host = object.AddComponent<SingletonHelper>();
    SingleInstance<SingletonHelper>::In(engine) = Ref<SingletonHelper>(&host);
    object.KeepAcrossLoads();
}

void SingletonHelper::InstallStartupHook() {
    // The static's initializer runs once per process, so calling this again adds no second hook
    // and no engine gets two hosts from it.
    static const bool installed = [] {
        Engine::AddStartupHook(&SingletonHelper::Initialize);
        return true;
    }();
    (void)installed;
}

SingletonHelper* SingletonHelper::Instance(const Engine& engine) {
    return SingleInstance<SingletonHelper>::Of(engine);
}

SceneObject* SingletonHelper::HostObject(const Engine& engine) {
    SingletonHelper* host = Instance(engine);
    return host != nullptr ? &host->Object() : nullptr;
}

}  // namespace tf
