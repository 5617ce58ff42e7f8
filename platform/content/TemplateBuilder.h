#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/BuildNode.h"
#include "platform/content/ContentLimits.h"
#include "platform/fields/ContentReader.h"
#include "platform/fields/ContentValue.h"

namespace tf {

class ComponentType;
class Scene;
class SceneObject;
class Template;

// Walks a template's document once: reads every object, component and field, then resolves
// the references inside the tree. Without a scene it is a dry run that checks everything and
// builds nothing; with one it builds the tree, and on any error destroys what it built. The
// caller holds the construction batch, so nothing has woken by then.
class TemplateBuilder {
public:
    TemplateBuilder(ContentLibrary& library, std::string file, Scene* scene);

    // The built root; nullptr after a dry run or an error.
    SceneObject* Build(const ContentValue& document, SceneObject* parent);
    const std::vector<ContentError>& Errors() const { return reader_.Scope().Errors(); }
    // The templates the document's fields name, in the order read.
    const std::vector<TemplateLink>& Links() const { return reader_.Links(); }

    static constexpr int MaxDepth = ContentLimits::ObjectDepth;

private:
    void BuildTree(const ContentValue& document, SceneObject* parent, BuildNode& root, int depth);
    bool ReadObject(const ContentValue& value, BuildNode& node, SceneObject* parent,
                    const std::string& label, int depth);
    bool ReadName(const ContentValue& value, BuildNode& node, const std::string& label);
    void CheckKeys(const ContentValue& value, std::span<const std::string_view> keys);
    // An instance keeps its template's pose for every key it leaves out.
    void ReadPose(const ContentValue& value, BuildNode& node, bool keepUnnamed);
    void ReadLayer(const ContentValue& value, BuildNode& node);
    // The array under `key`; nullptr when there is none or, an error, when it is no array.
    const ContentValue* FindList(const ContentValue& value, std::string_view key,
                                 std::string_view expected);
    void ReadComponents(const ContentValue& value, BuildNode& node);
    const ComponentType* FindType(const ContentValue& value, std::size_t index);
    void ReadComponent(const ContentValue& value, BuildNode& node, std::size_t index);
    void ReadChildren(const ContentValue& value, BuildNode& node, int depth);
    // An object written as {"name": "Guard", "template": "actors/walker.json", "position": ...,
    // "overrides": [{"object": "Body", "type": "ShapeRenderer", "size": [1, 1]}]}: the other
    // template's tree in its place, renamed and placed by the instance, with the fields the
    // overrides give. References in overrides are paths from this template's root.
    bool ReadInstance(const ContentValue& value, const ContentValue& source, BuildNode& node,
                      SceneObject* parent, int depth);
    std::shared_ptr<const Template> LoadInstance(const ContentValue& source);
    void ReadOverrides(const ContentValue& value, BuildNode& node);
    void ReadOverride(const ContentValue& entry, BuildNode& node, std::size_t index);

    ContentReader reader_;
    Scene* scene_;
    std::string path_;  // the object being read, for messages
    std::size_t objects_ = 0;
};

}  // namespace tf
