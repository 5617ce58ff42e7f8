#pragma once

#include <string>

#include "platform/content/ContentResult.h"
#include "platform/fields/ContentValue.h"

namespace tf {

class ComponentRegistry;
class RecordRegistry;
class SceneObject;

// Turns a live object tree back into a template: objects with their pose, components with
// their fields through the field tables, references as paths relative to `root`. Values equal
// to the defaults (a fresh component's field, an active object, layer 0, the identity pose)
// are left out, so a template written without them reads back the same. A reference that
// leads out of the tree, or a component of an unregistered class, is an error.
class TemplateWriter {
public:
    static ContentResult<ContentValue> Write(const SceneObject& root,
                                             const ComponentRegistry& components,
                                             const RecordRegistry& records);
    static ContentResult<std::string> WriteText(const SceneObject& root,
                                                const ComponentRegistry& components,
                                                const RecordRegistry& records);
};

}  // namespace tf
