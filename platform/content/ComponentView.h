#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/fields/ComponentType.h"
#include "platform/fields/Field.h"
#include "platform/fields/TuningValue.h"

namespace tf {

class Component;
class ComponentRegistry;

// A live component seen through its field table: what the tuning panel uses to list the
// marked fields, read and write their values and call wired methods.
class ComponentView {
public:
    // nullopt when the component's class is not registered.
    static std::optional<ComponentView> Of(Component& component, const ComponentRegistry& registry);

    const ComponentType& Type() const { return *type_; }
    // The fields carrying a mark the panel shows (any kind but Plain), in table order.
    std::vector<const Field*> MarkedFields() const;
    const Field* FindField(std::string_view name) const;

    // The value of a bool, int, float or Vec3 field.
    std::optional<TuningValue> Get(const Field& field) const;
    // False when the value is not of the field's kind.
    bool Set(const Field& field, const TuningValue& value) const;
    // False when the table names no such method.
    bool Call(std::string_view method) const;

private:
    ComponentView(Component& component, const ComponentType& type)
        : component_(&component), type_(&type) {}

    Component* component_;
    const ComponentType* type_;
};

}  // namespace tf
