/*
 * Reaches the scene and engine through the owning object, and builds the names that log messages
 * show.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace tf {

// Dereferences object_ unchecked, as do the two getters below, so call these only when HasObject()
// is true.
Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

Scene& Component::GetScene() const {
    return object_->GetScene();
}

Engine& Component::GetEngine() const {
    return object_->GetScene().GetEngine();
}

bool Component::IsActiveAndEnabled() const {
    return object_ != nullptr && object_->ActiveInHierarchy() && EnabledSelf();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "tf::Behaviour" gives "Behaviour".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string Component::Where() const {
    return HasObject() ? TypeName() + " on \"" + object_->Path() + "\"" : TypeName();
}

std::string Component::Where(std::string_view field) const {
    return Where() + ", field \"" + std::string(field) + "\"";
}

}  // namespace tf
