/*
 * Turns a parsed template document into a tree of scene objects, or only checks it when there is
 * no scene. Build hands the document to BuildTree, which reads it depth first through ReadObject
 * and resolves references once the whole tree stands. An object with a "template" key goes to
 * ReadInstance, which runs a second builder on the other document and then lays its own name, pose
 * and overrides over the result. Errors collect in the reader's scope while reading goes on, so
 * one pass can report many, and Build decides at the end.
 */
#include "platform/content/TemplateBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ReferenceResolver.h"
#include "platform/content/Template.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldLimits.h"
#include "platform/fields/ComponentRegistry.h"
#include "platform/fields/ContentPath.h"
#include "platform/fields/FieldTable.h"
#include "platform/fields/ValueCodec.h"

namespace tf {
namespace {

// CheckKeys reports a key missing from these lists as unknown, so a key that the reading code
// learns must be added here too. "components" and "children" are refused on an instance, whose
// tree comes from its template.
constexpr std::array<std::string_view, 8> ObjectKeys = {
    "name", "active", "layer", "position", "rotation", "scale", "components", "children"};
// An object that stands for another template: its tree, placed and named by the instance.
constexpr std::array<std::string_view, 8> InstanceKeys = {
    "name", "active", "layer", "position", "rotation", "scale", "template", "overrides"};
// The keys that ReadOverride uses to find the component; it takes the others in an entry as field
// names.
constexpr std::array<std::string_view, 3> OverrideKeys = {"object", "type", "index"};

// Marks a template as being built, in its library's list, while it is.
class BuildingGuard {
public:
    BuildingGuard(std::vector<std::string>& building, const std::string& file)
        : building_(building) {
        building_.push_back(file);
    }
    // Builds nest like scopes, so the last entry is this guard's own, also when the block is left
    // by an exception.
    ~BuildingGuard() { building_.pop_back(); }
    // A copy would pop a second entry, one that belongs to an outer build.
    BuildingGuard(const BuildingGuard&) = delete;
    BuildingGuard& operator=(const BuildingGuard&) = delete;

private:
    std::vector<std::string>& building_;
};

// Not-a-number fails the comparison too.
bool Within(const Vec3& value, float limit) {
    // The bound itself passes, on either side of zero.
    return std::abs(value.x) <= limit && std::abs(value.y) <= limit && std::abs(value.z) <= limit;
}

}  // namespace

// The file name goes into the errors and into the library's building list, where LoadInstance
// compares it with template paths as plain text.
TemplateBuilder::TemplateBuilder(ContentLibrary& library, std::string file, Scene* scene)
    : reader_(library, library.Records(), std::move(file)), scene_(scene) {}

SceneObject* TemplateBuilder::Build(const ContentValue& document, SceneObject* parent) {
    BuildNode root;
    BuildTree(document, parent, root, 0);
    if (reader_.Scope().Failed()) {
        // The root object is null in a dry run or when the root was refused before its creation,
        // so scene_ is used only where there is one. Trees of nested templates hang under this
        // root or are it, and go with it.
        if (root.object != nullptr) {
            scene_->Destroy(*root.object);
        }
        return nullptr;
    }
    return root.object;
}

// Shared by Build and ReadInstance. It returns nothing and destroys nothing: the caller must look
// at the errors. The depth goes on from the outer tree, so an instance at depth 3 has its
// template's children at depth 4.
void TemplateBuilder::BuildTree(const ContentValue& document, SceneObject* parent, BuildNode& root,
                                int depth) {
    if (!document.IsObject()) {
        reader_.Fail("a template holds one object, got " + document.Summary());
        return;
    }
    BuildingGuard guard(reader_.Library().TemplatesBeingBuilt(), reader_.Scope().File());
    try {
        ReadObject(document, root, parent, "", depth);
        // References wait until the tree is complete because one may point to an object that
        // stands later in the document.
        ReferenceResolver(root, reader_.Library().Components(), reader_.Scope(), scene_ != nullptr)
            .Resolve(reader_.References());
    } catch (const std::exception& error) {
        // A component's constructor threw: the tree is incomplete, so none of it may wake.
        reader_.Fail(std::string("building failed: ") + error.what());
    }
}

// False means the object was refused as a whole. Errors in its pose, components or children still
// give true, so the result alone does not say that the object is free of errors.
bool TemplateBuilder::ReadObject(const ContentValue& value, BuildNode& node, SceneObject* parent,
                                 const std::string& label, int depth) {
    // The root has depth 0, so an object at exactly MaxDepth still passes. Checked before all
    // else, this ends the recursion through children and instances alike. The name is not read
    // yet, hence the label in the error.
    if (depth > MaxDepth) {
        reader_.Scope().SetObject(label);
        reader_.Fail("objects nest more than " + std::to_string(MaxDepth) + " deep");
        return false;
    }
    if (!ReadName(value, node, label)) {
        return false;
    }
    // Taken before the count below: the inner builder counts the instance's root, and ReadInstance
    // adds that count.
    if (const ContentValue* instance = value.Find("template")) {
        return ReadInstance(value, *instance, node, parent, depth);
    }
    if (++objects_ > ContentLimits::ObjectsPerTemplate) {
        // Only the first object past the limit is reported; later ones are refused silently. If an
        // instance has carried the count further than that, ReadInstance has already reported an
        // error.
        if (objects_ == ContentLimits::ObjectsPerTemplate + 1) {
            reader_.Fail("a template holds at most " +
                         std::to_string(ContentLimits::ObjectsPerTemplate) + " objects");
        }
        return false;
    }
    const std::string parentPath = path_;
    // Below "Tank", an object "Turret" gets "Tank/Turret". The parent's path is put back at the
    // end, or the next sibling would be placed under this object.
    path_ = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    reader_.Scope().SetObject(path_);
    reader_.Scope().SetComponent("");
    if (scene_ != nullptr) {
        node.object = &scene_->CreateObject(node.name, parent);
        // The transform goes in without a type, which keeps it out of reach of overrides; its
        // values come from the pose keys.
        node.components.push_back({&node.object->GetTransform(), nullptr});
    } else {
        // A dry run fills the same component list with loose objects, so later steps see the same
        // shape as in a real build. The list holds bare pointers; scratch owns what they point to.
        node.scratch.push_back(std::make_unique<Transform>());
        node.components.push_back({node.scratch.back().get(), nullptr});
    }
    CheckKeys(value, ObjectKeys);
    ReadPose(value, node, false);
    ReadComponents(value, node);
    ReadChildren(value, node, depth);
    path_ = parentPath;
    return true;
}

bool TemplateBuilder::ReadName(const ContentValue& value, BuildNode& node,
                               const std::string& label) {
    // Until the name is known, errors can only use the label, such as "Tank/children[2]".
    reader_.Scope().SetObject(label);
    reader_.Scope().SetComponent("");
    if (!reader_.Expect(value.IsObject(), value, "an object")) {
        return false;
    }
    const ContentValue* name = value.Find("name");
    // The slash separates names in object paths, so a name that contains one could not be told
    // from two nested objects.
    if (name == nullptr || !name->IsString() || name->AsString().empty() ||
        name->AsString().find('/') != std::string::npos) {
        auto guard = reader_.Scope().EnterField("name");
        reader_.Fail("an object needs a \"name\": a string without '/'" +
                     (name == nullptr ? std::string() : ", got " + name->Summary()));
        return false;
    }
    node.name = name->AsString();
    return true;
}

// Reports each unknown key and carries on. Without this, a misspelled key would quietly leave its
// default in place.
void TemplateBuilder::CheckKeys(const ContentValue& value, std::span<const std::string_view> keys) {
    for (const auto& member : value.Members()) {
        if (std::find(keys.begin(), keys.end(), member.first) == keys.end()) {
            auto guard = reader_.Scope().EnterField(member.first);
            reader_.Fail("unknown field \"" + member.first + "\"");
        }
    }
}

// Collects the pose in local values first, then writes it to the object in one go. In a dry run
// the values are read and checked, then dropped.
void TemplateBuilder::ReadPose(const ContentValue& value, BuildNode& node, bool keepUnnamed) {
    bool active = true;
    Vec3 position(0.0f);
    Quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 scale(1.0f);
    // An instance keeps the pose its template gives for every key it leaves out.
    if (keepUnnamed && node.object != nullptr) {
        const Transform& transform = node.object->GetTransform();
        active = node.object->ActiveSelf();
        position = transform.LocalPosition();
        rotation = transform.LocalRotation();
        scale = transform.LocalScale();
    }
    // A missing key leaves the value as it was. The codec is picked from the variable's own type,
    // so "active" is read as bool and "position" as Vec3.
    auto read = [&](std::string_view key, auto& out) {
        if (const ContentValue* item = value.Find(key)) {
            auto guard = reader_.Scope().EnterField(key);
            ValueCodec<std::decay_t<decltype(out)>>::Read(*item, out, reader_);
        }
    };
    // Far past these the physics world cannot take the object; the field keeps its default.
    auto limit = [&](std::string_view key, Vec3& out, float bound, float otherwise) {
        if (!Within(out, bound)) {
            auto guard = reader_.Scope().EnterField(key);
            reader_.Fail("each coordinate must be finite and within +-" + ShortestText(bound) +
                         ", got [" + ShortestText(ShortestDouble(out.x)) + ", " +
                         ShortestText(ShortestDouble(out.y)) + ", " +
                         ShortestText(ShortestDouble(out.z)) + "]");
            // The whole vector is replaced, not just the bad coordinate: with a bound of 100, [5,
            // 101, 0] becomes [0, 0, 0] for a position. The error already fails the build, but
            // until then the object must hold usable numbers.
            out = Vec3(otherwise);
        }
    };
    read("active", active);
    read("position", position);
    read("rotation", rotation);
    read("scale", scale);
    limit("position", position, WorldLimits::MaxPosition, 0.0f);
    limit("scale", scale, WorldLimits::MaxScale, 1.0f);
    ReadLayer(value, node);
    if (node.object != nullptr) {
        Transform& transform = node.object->GetTransform();
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        transform.SetLocalScale(scale);
        node.object->SetActive(active);
    }
}

// Without the key nothing is set, so an instance keeps the layer its template gave.
void TemplateBuilder::ReadLayer(const ContentValue& value, BuildNode& node) {
    const ContentValue* item = value.Find("layer");
    if (item == nullptr) {
        return;
    }
    auto guard = reader_.Scope().EnterField("layer");
    int layer = 0;
    ValueCodec<int>::Read(*item, layer, reader_);
    // The count itself is already outside: with 32 layers, 31 passes while 32 and -1 are refused.
    if (layer < 0 || layer >= SceneObject::LayerCount) {
        reader_.Fail("layer " + std::to_string(layer) + " is outside 0.." +
                     std::to_string(SceneObject::LayerCount - 1));
    } else if (node.object != nullptr) {
        node.object->SetLayer(layer);
    }
}

const ContentValue* TemplateBuilder::FindList(const ContentValue& value, std::string_view key,
                                              std::string_view expected) {
    const ContentValue* list = value.Find(key);
    if (list == nullptr) {
        return nullptr;
    }
    auto guard = reader_.Scope().EnterField(key);
    // Callers treat a missing list and a wrong one alike and skip it; the difference is only in
    // the reported error. The pointer leads into the document and lives as long as it does.
    return reader_.Expect(list->IsArray(), *list, expected) ? list : nullptr;
}

void TemplateBuilder::ReadComponents(const ContentValue& value, BuildNode& node) {
    const ContentValue* list = FindList(value, "components", "an array of components");
    if (list == nullptr) {
        return;
    }
    {
        // The block ends this guard before the components are read, since FindType enters
        // "components" again itself.
        auto guard = reader_.Scope().EnterField("components");
        if (list->Items().size() > ContentLimits::ComponentsPerObject) {
            reader_.Fail("an object holds at most " +
                         std::to_string(ContentLimits::ComponentsPerObject) + " components, got " +
                         std::to_string(list->Items().size()));
            // A list that is too long is skipped whole, without reading its first entries.
            return;
        }
    }
    for (std::size_t i = 0; i < list->Items().size(); ++i) {
        ReadComponent(list->Items()[i], node, i);
    }
}

// Its guards end on return, so later errors name the component by its type instead of its place in
// the list.
const ComponentType* TemplateBuilder::FindType(const ContentValue& value, std::size_t index) {
    // Until the type is known the error can only name the list entry.
    auto guard = reader_.Scope().EnterField("components");
    auto entry = reader_.Scope().EnterIndex(index);
    if (!reader_.Expect(value.IsObject(), value, "an object")) {
        return nullptr;
    }
    const ContentValue* name = value.Find("type");
    if (name == nullptr || !name->IsString()) {
        reader_.Fail("a component needs a \"type\" string" +
                     (name == nullptr ? std::string() : ", got " + name->Summary()));
        return nullptr;
    }
    const ComponentType* type = reader_.Library().Components().Find(name->AsString());
    if (type == nullptr) {
        reader_.Fail("unknown component type \"" + name->AsString() + "\"");
    }
    return type;
}

// The component is created first and the fields are read into it, so a field the document leaves
// out keeps the value from construction. A bad field is reported and the rest are still read.
void TemplateBuilder::ReadComponent(const ContentValue& value, BuildNode& node, std::size_t index) {
    const ComponentType* type = FindType(value, index);
    if (type == nullptr) {
        return;
    }
    Component* component = nullptr;
    if (node.object != nullptr) {
        component = &type->AddTo(*node.object);
    } else {
        node.scratch.push_back(type->Create());
        component = node.scratch.back().get();
    }
    // Entered before its fields are read, in document order; ReadOverride relies on that order
    // when it counts components of one type.
    node.components.push_back({component, type});
    reader_.Scope().SetComponent(type->Name());
    for (const auto& [key, item] : value.Members()) {
        if (key == "type") {
            continue;
        }
        auto guard = reader_.Scope().EnterField(key);
        const Field* field = type->Fields().FindField(key);
        if (field == nullptr) {
            reader_.Fail("unknown field \"" + key + "\"");
            continue;
        }
        field->Access().Read(type->Owner(*component), item, reader_);
    }
    // Cleared so that a later error about the object does not name this component.
    reader_.Scope().SetComponent("");
}

void TemplateBuilder::ReadChildren(const ContentValue& value, BuildNode& node, int depth) {
    const ContentValue* list = FindList(value, "children", "an array of objects");
    if (list == nullptr) {
        return;
    }
    // Reserved up front, so that adding a sibling does not move subtrees already read.
    node.children.reserve(list->Items().size());
    for (std::size_t i = 0; i < list->Items().size(); ++i) {
        node.children.emplace_back();
        const std::string label = path_ + "/children[" + std::to_string(i) + "]";
        // The result is ignored: a refused child leaves its node behind and the siblings are still
        // read, so their errors show up in the same pass.
        ReadObject(list->Items()[i], node.children.back(), node.object, label, depth + 1);
        // Reading the child left the scope pointing at the child or something below it.
        reader_.Scope().SetObject(path_);
        reader_.Scope().SetComponent("");
    }
}

bool TemplateBuilder::ReadInstance(const ContentValue& value, const ContentValue& source,
                                   BuildNode& node, SceneObject* parent, int depth) {
    // Kept aside because the inner build writes the name of the template's own root into the node.
    const std::string name = node.name;
    const std::string parentPath = path_;
    path_ = parentPath.empty() ? name : parentPath + "/" + name;
    reader_.Scope().SetObject(path_);
    reader_.Scope().SetComponent("");
    CheckKeys(value, InstanceKeys);
    // Held until the end of the method, as the inner builder reads straight from its document.
    std::shared_ptr<const Template> loaded = LoadInstance(source);
    if (loaded == nullptr) {
        path_ = parentPath;
        return false;
    }
    // Its own references resolve inside its own tree, and its errors name its own file.
    TemplateBuilder inner(reader_.Library(), loaded->File(), scene_);
    // BuildTree and not Build: a failed inner tree stays in the node, and the outermost Build
    // destroys it with the rest.
    inner.BuildTree(loaded->Document(), parent, node, depth);
    // Each builder counts from zero. After 3 plain objects, an instance of 5 brings the count to
    // 8, so both can be within the limit while their sum is not.
    objects_ += inner.objects_;
    for (const ContentError& error : inner.Errors()) {
        reader_.Scope().Add(error);
    }
    if (!inner.Errors().empty()) {
        // The copied errors name the inner file; this one adds the place in the outer file that
        // asked for it.
        auto guard = reader_.Scope().EnterField("template");
        reader_.Fail("the instance of \"" + loaded->File() + "\" could not be built");
        path_ = parentPath;
        return false;
    }
    if (objects_ > ContentLimits::ObjectsPerTemplate) {
        reader_.Fail("a template holds at most " +
                     std::to_string(ContentLimits::ObjectsPerTemplate) +
                     " objects, its instances' objects included");
        path_ = parentPath;
        return false;
    }
    // The inner references are already resolved at this point, so the rename does not disturb
    // their paths.
    node.name = name;
    if (node.object != nullptr) {
        node.object->SetName(name);
    }
    reader_.Scope().SetObject(path_);
    ReadPose(value, node, true);
    // Comes after the inner build, so overrides win over the template's values. References they
    // give wait in this builder's reader and are resolved with the outer tree.
    ReadOverrides(value, node);
    path_ = parentPath;
    return true;
}

std::shared_ptr<const Template> TemplateBuilder::LoadInstance(const ContentValue& source) {
    auto guard = reader_.Scope().EnterField("template");
    if (!reader_.Expect(source.IsString() && !source.AsString().empty(), source,
                        "a template path")) {
        return nullptr;
    }
    const std::string& path = source.AsString();
    const std::vector<std::string>& building = reader_.Library().TemplatesBeingBuilt();
    // If a.json instantiates b.json and b.json names a.json, the list holds both by then and the
    // path is found. The test stands before the load, so a cycle ends here.
    if (std::find(building.begin(), building.end(), path) != building.end()) {
        reader_.Fail("template \"" + path + "\" instantiates itself");
        return nullptr;
    }
    // The list already includes the template being read: with a limit of 3, the third template in
    // a chain may not instantiate a fourth.
    if (building.size() >= ContentLimits::TemplateNesting) {
        reader_.Fail("templates instantiate one another more than " +
                     std::to_string(ContentLimits::TemplateNesting) + " deep");
        return nullptr;
    }
    auto loaded = reader_.Library().LoadTemplate(path);
    if (!loaded) {
        for (const ContentError& error : loaded.Errors()) {
            reader_.Scope().Add(error);
        }
        reader_.Fail("template \"" + path + "\" did not load");
        return nullptr;
    }
    // Recorded only after a successful load. Links of the inner template stay with its own
    // builder.
    reader_.AddLink(path);
    return loaded.Value();
}

void TemplateBuilder::ReadOverrides(const ContentValue& value, BuildNode& node) {
    const ContentValue* list = FindList(value, "overrides", "an array of component fields");
    if (list == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list->Items().size(); ++i) {
        ReadOverride(list->Items()[i], node, i);
    }
    reader_.Scope().SetObject(path_);
    reader_.Scope().SetComponent("");
}

// Finds the object by path, then the component by type and number, and reads the remaining keys
// into it. Fields the entry does not name keep the template's values.
void TemplateBuilder::ReadOverride(const ContentValue& entry, BuildNode& node, std::size_t index) {
    // The entry before this one may have left the scope on its own target.
    reader_.Scope().SetObject(path_);
    reader_.Scope().SetComponent("");
    auto guard = reader_.Scope().EnterField("overrides");
    auto item = reader_.Scope().EnterIndex(index);
    if (!reader_.Expect(entry.IsObject(), entry, "an object")) {
        return;
    }
    std::string objectPath = ".";
    if (const ContentValue* object = entry.Find("object")) {
        auto field = reader_.Scope().EnterField("object");
        if (!reader_.Expect(object->IsString(), *object, "an object path")) {
            return;
        }
        objectPath = object->AsString();
    }
    // The search starts at the instance's node, so paths use the names inside the other template.
    const BuildNode* target = ReferenceResolver::FindNode(node, objectPath);
    if (target == nullptr) {
        auto field = reader_.Scope().EnterField("object");
        reader_.Fail("the instance has no object at path \"" + objectPath + "\"");
        return;
    }
    const ContentValue* typeName = entry.Find("type");
    if (typeName == nullptr || !typeName->IsString()) {
        reader_.Fail("an override needs a \"type\" string" +
                     (typeName == nullptr ? std::string() : ", got " + typeName->Summary()));
        return;
    }
    // Which one of several components of the type; the first by default.
    int which = 0;
    if (const ContentValue* given = entry.Find("index")) {
        auto field = reader_.Scope().EnterField("index");
        ValueCodec<int>::Read(*given, which, reader_);
        if (which < 0) {
            reader_.Fail("an index counts from 0, got " + std::to_string(which));
            return;
        }
    }
    const BuildNode::Placed* placed = nullptr;
    int seen = 0;
    for (const BuildNode::Placed& candidate : target->components) {
        // The number goes up only on a matching type, because && stops before it otherwise. With
        // types A, B, A and index 1, the first A counts as 0, B is passed over and the second A is
        // taken.
        if (candidate.type != nullptr && candidate.type->Name() == typeName->AsString() &&
            seen++ == which) {
            placed = &candidate;
            break;
        }
    }
    if (placed == nullptr) {
        auto field = reader_.Scope().EnterField("type");
        reader_.Fail("object \"" + objectPath + "\" of the instance has no " +
                     (which == 0 ? typeName->AsString()
                                 : typeName->AsString() + " number " + std::to_string(which)));
        return;
    }
    // From here errors name the object and component that are changed, no longer the instance.
    reader_.Scope().SetObject(ContentPath::IsRoot(objectPath) ? path_ : path_ + "/" + objectPath);
    reader_.Scope().SetComponent(placed->type->Name());
    for (const auto& [key, field] : entry.Members()) {
        if (std::find(OverrideKeys.begin(), OverrideKeys.end(), key) != OverrideKeys.end()) {
            continue;
        }
        auto fieldGuard = reader_.Scope().EnterField(key);
        const Field* found = placed->type->Fields().FindField(key);
        if (found == nullptr) {
            reader_.Fail("unknown field \"" + key + "\"");
            continue;
        }
        found->Access().Read(placed->type->Owner(*placed->component), field, reader_);
    }
}

}  // namespace tf
