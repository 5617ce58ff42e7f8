/*
 * Pairs a live component with its registered type, so that fields and methods can be reached by
 * name or descriptor without knowing the class. Of is the way in and gives nothing for an
 * unregistered class. The view keeps only addresses, so component and registry entry must outlive
 * it.
 */
#include "platform/content/ComponentView.h"

#include "platform/fields/ComponentRegistry.h"
#include "platform/fields/FieldTable.h"

namespace tf {

std::optional<ComponentView> ComponentView::Of(Component& component,
                                               const ComponentRegistry& registry) {
    const ComponentType* type = registry.TypeOf(component);
    if (type == nullptr) {
        return std::nullopt;
    }
    return ComponentView(component, *type);
}

std::vector<const Field*> ComponentView::MarkedFields() const {
    std::vector<const Field*> marked;
    for (const Field& field : type_->Fields().Fields()) {
        for (const TuningMark& mark : field.Marks()) {
            if (mark.Kind() != TuningKind::Plain) {
                // One showing mark is enough; stopping here keeps a field with several marks from
                // being listed twice.
                marked.push_back(&field);
                break;
            }
        }
    }
    return marked;
}

const Field* ComponentView::FindField(std::string_view name) const {
    return type_->Fields().FindField(name);
}

std::optional<TuningValue> ComponentView::Get(const Field& field) const {
    // The access works on the owner object, so the field has to come from this component's own
    // table.
    return field.Access().Get(type_->Owner(*component_));
}

bool ComponentView::Set(const Field& field, const TuningValue& value) const {
    return field.Access().Set(type_->Owner(*component_), value);
}

bool ComponentView::Call(std::string_view method) const {
    const Method* found = type_->Fields().FindMethod(method);
    if (found == nullptr) {
        return false;
    }
    found->Invoke(type_->Owner(*component_));
    return true;
}

}  // namespace tf
