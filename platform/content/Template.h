#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentResult.h"
#include "platform/core/Math.h"
#include "platform/fields/ContentValue.h"
#include "platform/fields/TemplateLink.h"

namespace tf {

class ContentLibrary;
class SceneObject;

// A parsed and checked template: one object tree in JSON,
//   {"name": "Goal", "active": true, "layer": 3, "position": [0, 1, 0],
//    "rotation": [0, 0, 90], "scale": [1, 1, 1],
//    "components": [{"type": "Mover", "speed": 2, "target": "Body/Head"}],
//    "children": [{"name": "Body", ...}]}
// where only "name" is required. Parsed once, instantiated any number of times.
class Template {
public:
    // Parses the text and checks all of it against the library's registries without building
    // anything; every error found is returned, each naming `file`.
    static ContentResult<std::shared_ptr<const Template>> Parse(ContentLibrary& library,
                                                                std::string file,
                                                                std::string_view text);

    const std::string& File() const { return file_; }
    const ContentValue& Document() const { return document_; }
    // The templates its fields name, which its components may instantiate.
    const std::vector<TemplateLink>& Links() const { return links_; }

    // A fresh object tree in the library's engine scene, built inside one construction batch,
    // so every Awake and OnEnable runs after all fields and references are set. `position` is
    // the root's world position; without it the root keeps the template's position, local to
    // `parent`. On an error nothing is left in the scene and nothing has woken.
    ContentResult<SceneObject*> Instantiate(SceneObject* parent = nullptr,
                                            std::optional<Vec3> position = {}) const;

private:
    Template(ContentLibrary& library, std::string file, ContentValue document,
             std::vector<TemplateLink> links)
        : library_(&library),
          file_(std::move(file)),
          document_(std::move(document)),
          links_(std::move(links)) {}

    ContentLibrary* library_;
    std::string file_;
    ContentValue document_;
    std::vector<TemplateLink> links_;
};

}  // namespace tf
