#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/ContentResult.h"
#include "platform/core/EngineSystem.h"
#include "platform/render/Material.h"

namespace tf {

class ContentLibrary;
class ContentReader;
class ContentValue;
class Engine;

// The material files of one engine's content folder, each loaded once: engine.System<
// MaterialLibrary>(). A material file is a JSON object of the material's fields
// ({"name": "Ground", "colour": [0.4, 0.3, 0.2], "texture": "textures/ground.png"}).
class MaterialLibrary final : public EngineSystem {
public:
    explicit MaterialLibrary(Engine& engine);

    // The shared material of the file at the content path, loaded on first use. A file that
    // fails to load is not cached; its errors name the file and the field.
    ContentResult<std::shared_ptr<Material>> Load(ContentLibrary& content, std::string_view path);
    void Forget() { cache_.clear(); }

    // The content path a material was loaded from, or nullopt for a material made otherwise
    // (inline in content, in code, or as a copy).
    static std::optional<std::string> PathOf(const Material& material);

    // Reads an inline material object into `out`; errors go to the reader, each with its field.
    static void ReadObject(const ContentValue& value, Material& out, ContentReader& reader);

private:
    // By the file's full path, so changing the content folder never mixes up two files.
    std::map<std::string, std::shared_ptr<Material>, std::less<>> cache_;
};

}  // namespace tf
