/*
 * Turns a stored path into a template or a built copy by asking the library; Instantiate goes
 * through Load, so an unset reference or a failed load returns its errors before anything is
 * built.
 */
#include "platform/content/TemplateRef.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"

namespace tf {

TemplateRef::TemplateRef(ContentLibrary& library, std::string path)
    : library_(&library), path_(std::move(path)) {}

ContentResult<std::shared_ptr<const Template>> TemplateRef::Load() const {
    // A default-constructed reference has no library, so this test also guards the call below.
    if (library_ == nullptr || path_.empty()) {
        return ContentError{path_, {}, {}, {}, "no template is set"};
    }
    return library_->LoadTemplate(path_);
}

ContentResult<SceneObject*> TemplateRef::Instantiate(SceneObject* parent,
                                                     std::optional<Vec3> position) const {
    auto loaded = Load();
    if (!loaded) {
        return loaded.Errors();
    }
    return loaded.Value()->Instantiate(parent, position);
}

}  // namespace tf
