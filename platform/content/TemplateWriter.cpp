/*
 * Walks a live object tree depth first and builds the matching content value, one object with its
 * pose, components and children at a time. A single ContentWriter goes through the whole walk and
 * collects the errors, so the walk does not stop at the first one. Write looks at them once at the
 * end and returns either the full value or the errors; WriteText turns that value into JSON text.
 */
#include "platform/content/TemplateWriter.h"

#include "platform/content/JsonText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/ComponentRegistry.h"
#include "platform/fields/ContentWriter.h"
#include "platform/fields/ValueCodec.h"

namespace tf {
namespace {

void WritePose(const SceneObject& object, ContentValue& written, ContentWriter& writer) {
    const Transform& transform = object.GetTransform();
    if (!object.ActiveSelf()) {
        written.Set("active", ContentValue::Bool(false));
    }
    if (object.Layer() != 0) {
        written.Set("layer", ContentValue::Integer(object.Layer()));
    }
    if (transform.LocalPosition() != Vec3(0.0f)) {
        written.Set("position", ValueCodec<Vec3>::Write(transform.LocalPosition(), writer));
    }
    // Compared in written form: a rotation that the codec writes just like the identity is left
    // out, even if its stored numbers differ.
    const ContentValue rotation = ValueCodec<Quat>::Write(transform.LocalRotation(), writer);
    if (!(rotation == ValueCodec<Quat>::Write(Quat(1.0f, 0.0f, 0.0f, 0.0f), writer))) {
        written.Set("rotation", rotation);
    }
    if (transform.LocalScale() != Vec3(1.0f)) {
        written.Set("scale", ValueCodec<Vec3>::Write(transform.LocalScale(), writer));
    }
}

ContentValue WriteComponent(const Component& component, ContentWriter& writer) {
    const ComponentType* type = writer.Components().TypeOf(component);
    // Reports and returns an empty value, which still lands in the component list; Write discards
    // the whole result because of the error.
    if (type == nullptr) {
        writer.Scope().SetComponent(component.TypeName());
        writer.Scope().Fail("the component's type is not registered");
        return {};
    }
    writer.Scope().SetComponent(type->Name());
    // A fresh component supplies the defaults to compare with, so the constructor alone decides
    // what is left out. It must live until WriteRecord is done.
    const auto defaults = type->Create();
    ContentValue fields = WriteRecord(type->Fields(), type->Type(), type->Owner(component),
                                      type->Owner(*defaults), writer);
    // The type goes first and the fields follow in the order WriteRecord gave them.
    ContentValue::Object members{{"type", ContentValue::String(type->Name())}};
    for (const auto& member : fields.Members()) {
        members.push_back(member);
    }
    return ContentValue::MakeObject(std::move(members));
}

ContentValue WriteObject(const SceneObject& object, ContentWriter& writer) {
    writer.Scope().SetObject(object.Path());
    writer.Scope().SetComponent("");
    ContentValue written = ContentValue::MakeObject();
    written.Set("name", ContentValue::String(object.Name()));
    WritePose(object, written, writer);
    ContentValue components = ContentValue::MakeArray();
    for (const auto& component : object.Components()) {
        // The transform is skipped because WritePose has already written it as keys of the object.
        // Components and children no longer alive are left out too.
        if (component->IsAlive() && component.get() != &object.GetTransform()) {
            components.Push(WriteComponent(*component, writer));
        }
    }
    // Otherwise the last component's name would stick to later errors about the object.
    writer.Scope().SetComponent("");
    if (!components.Items().empty()) {
        written.Set("components", std::move(components));
    }
    ContentValue children = ContentValue::MakeArray();
    for (const SceneObject* child : object.Children()) {
        if (child->IsAlive()) {
            children.Push(WriteObject(*child, writer));
        }
    }
    if (!children.Items().empty()) {
        written.Set("children", std::move(children));
    }
    return written;
}

}  // namespace

ContentResult<ContentValue> TemplateWriter::Write(const SceneObject& root,
                                                  const ComponentRegistry& components,
                                                  const RecordRegistry& records) {
    ContentWriter writer(root, components, records);
    ContentValue written = WriteObject(root, writer);
    // Checked before returning, so a partly written tree never reaches the caller.
    if (writer.Scope().Failed()) {
        return writer.Scope().Errors();
    }
    return written;
}

ContentResult<std::string> TemplateWriter::WriteText(const SceneObject& root,
                                                     const ComponentRegistry& components,
                                                     const RecordRegistry& records) {
    auto written = Write(root, components, records);
    if (!written) {
        return written.Errors();
    }
    return JsonText::Write(written.Value());
}

}  // namespace tf
