#pragma once

#include <string>
#include <string_view>

#include "platform/core/EngineObject.h"

namespace tf {

class Engine;
class Scene;
class SceneObject;
class Transform;

// Something attached to a scene object. Owned by its object; everything else holds a Ref.
class Component : public EngineObject {
public:
    Component() = default;

    SceneObject& Object() const { return *object_; }
    // False only while content checks a template: the component is built on no object then.
    bool HasObject() const { return object_ != nullptr; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;

    // The class name as the log and content show it, e.g. "PolygonIntersection".
    std::string TypeName() const;
    // Where a message about this component points: `TypeName on "Object/Path"`, or the type
    // name alone while it is on no object; with a field, `..., field "speed"` after it.
    std::string Where() const;
    std::string Where(std::string_view field) const;

    // Own enabled flag; only behaviours can be switched off.
    virtual bool EnabledSelf() const { return true; }
    // Enabled and on an object that is active through all its parents.
    bool IsActiveAndEnabled() const;

    // Engine notifications. Awake runs once, when the object first becomes active (right after
    // instantiation); OnEnable/OnDisable follow the effective enabled state; OnDestroy runs at
    // the end of the frame in which the component or its object was destroyed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool awoken_ = false;
    bool enabledNotified_ = false;
    bool destroyQueued_ = false;
};

}  // namespace tf
