#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/content/BuildNode.h"
#include "platform/content/ContentLimits.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentValue.h"

namespace tf {

class ComponentType;
class Scene;
class SceneObject;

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
    bool ReadObject(const ContentValue& value, BuildNode& node, SceneObject* parent,
                    const std::string& label, int depth);
    bool ReadName(const ContentValue& value, BuildNode& node, const std::string& label);
    void CheckKeys(const ContentValue& value);
    void ReadPose(const ContentValue& value, BuildNode& node);
    void ReadLayer(const ContentValue& value, BuildNode& node);
    void ReadComponents(const ContentValue& value, BuildNode& node);
    const ComponentType* FindType(const ContentValue& value, std::size_t index);
    void ReadComponent(const ContentValue& value, BuildNode& node, std::size_t index);
    void ReadChildren(const ContentValue& value, BuildNode& node, int depth);

    ContentReader reader_;
    Scene* scene_;
    std::string path_;  // the object being read, for messages
    std::size_t objects_ = 0;
};

}  // namespace tf
