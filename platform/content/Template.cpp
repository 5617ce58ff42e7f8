/*
 * Runs the same builder for two purposes. Parse gives it no scene, which turns the build into a
 * check, and makes a Template only when no error came up. Instantiate runs it again over the
 * stored document with the engine's scene, this time creating objects.
 */
#include "platform/content/Template.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/core/Engine.h"

namespace tf {

ContentResult<std::shared_ptr<const Template>> Template::Parse(ContentLibrary& library,
                                                               std::string file,
                                                               std::string_view text) {
    auto parsed = JsonText::Parse(text, file);
    if (!parsed) {
        return parsed.Errors();
    }
    TemplateBuilder check(library, file, nullptr);
    // The result is null even on success, as a check creates no object; only the error list tells
    // whether it passed.
    check.Build(parsed.Value(), nullptr);
    if (!check.Errors().empty()) {
        return check.Errors();
    }
    return std::shared_ptr<const Template>(
        new Template(library, std::move(file), std::move(parsed.Value()), check.Links()));
}

ContentResult<SceneObject*> Template::Instantiate(SceneObject* parent,
                                                  std::optional<Vec3> position) const {
    if (parent != nullptr && !parent->IsAlive()) {
        return ContentError{
            file_, {}, {}, {}, "the parent \"" + parent->Path() + "\" is destroyed"};
    }
    Scene& scene = library_->GetEngine().GetScene();
    // Must be opened before the build and stay open past SetPosition, so that components wake with
    // the root already in its final place.
    Scene::ConstructionBatch batch(scene);
    TemplateBuilder builder(*library_, file_, &scene);
    SceneObject* root = builder.Build(document_, parent);
    if (root == nullptr) {
        return builder.Errors();
    }
    if (position) {
        root->GetTransform().SetPosition(*position);
    }
    return root;
}

}  // namespace tf
