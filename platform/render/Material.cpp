/*
 * Loads materials from JSON files or inline content and writes them back. A string value goes
 * through the codec to MaterialLibrary::Load, which resolves the path, looks in the cache, then
 * reads, parses and fills a new material. An inline object goes straight to ReadObject, the step
 * both forms share. Load marks its material with loadedFrom_, and that mark decides later whether
 * Write gives a path or an inline object.
 */
#include "platform/render/Material.h"

#include <fstream>
#include <sstream>

#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/fields/ContentReader.h"
#include "platform/fields/FieldTable.h"
#include "platform/fields/ValueCodec.h"
#include "platform/render/MaterialLibrary.h"

namespace tf {
namespace {

// The text of `file`, named in content as `name`.
Result<std::string> ReadFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    // Tests the input stream, not `text`: a file that did not open has failed here, while an empty
    // file fails only `text` and comes back as an empty string.
    if (!stream) {
        return Problem{.file = name, .message = "the file cannot be read"};
    }
    return text.str();
}

// The error as text without its file, which the caller names once in front.
std::string WithoutFile(ContentError error) {
    std::string where;
    if (error.line > 0) {
        where = "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) +
                ": ";
    }
    error.file.clear();
    error.line = error.column = 0;
    return where + error.ToString();
}

}  // namespace

const FieldTable& Material::Fields() {
    static const FieldTable table =
        FieldTable::Of<Material>(Field("name", &Material::name), Field("colour", &Material::colour),
                                 Field("texture", &Material::texture));
    return table;
}

MaterialLibrary::MaterialLibrary(Engine& /*engine*/) {}

void MaterialLibrary::ReadObject(const ContentValue& value, Material& out, ContentReader& reader) {
    if (!reader.Expect(value.IsObject(), value, "a material object or path")) {
        return;
    }
    ReadRecord(Material::Fields(), typeid(Material), &out, value, reader);
    if (!out.texture.empty()) {
        // The guard lasts to the end of this block, so a failure is reported under "texture".
        auto guard = reader.Scope().EnterField("texture");
        if (const auto found = reader.Library().Locate(out.texture); !found) {
            reader.Fail("texture path \"" + out.texture + "\" " + found.Message());
        }
    }
}

ContentResult<std::shared_ptr<Material>> MaterialLibrary::Load(ContentLibrary& content,
                                                               std::string_view path) {
    const std::string name(path);
    const auto file = content.Locate(path);
    if (!file) {
        return ContentError{name, {}, {}, {}, "material path " + file.Message()};
    }
    const std::string key = file->string();
    // Paths that resolve to the same full path share one material, and PathOf then gives the path
    // of the first load.
    if (auto cached = cache_.find(key); cached != cache_.end()) {
        return cached->second;
    }
    const Result<std::string> text = ReadFile(*file, name);
    if (!text) {
        return text.Errors();
    }
    auto parsed = JsonText::Parse(text.Value(), name);
    if (!parsed) {
        return parsed.Errors();
    }
    ContentReader reader(content, content.Records(), name);
    auto material = std::make_shared<Material>();
    ReadObject(parsed.Value(), *material, reader);
    if (reader.Scope().Failed()) {
        return reader.Scope().Errors();
    }
    // Set only after a read without errors; ReadObject leaves it empty, which is how inline
    // materials stay without a path.
    material->loadedFrom_ = name;
    cache_.emplace(key, material);
    return material;
}

std::optional<std::string> MaterialLibrary::PathOf(const Material& material) {
    if (material.loadedFrom_.empty()) {
        return std::nullopt;
    }
    return material.loadedFrom_;
}

void ValueCodec<std::shared_ptr<Material>>::Read(const ContentValue& value,
                                                 std::shared_ptr<Material>& out,
                                                 ContentReader& reader) {
    // Cleared first, so null and a failed load both leave no material.
    out.reset();
    if (value.IsNull()) {
        return;
    }
    if (value.IsString()) {
        ContentLibrary& content = reader.Library();
        auto loaded = content.GetEngine().System<MaterialLibrary>().Load(content, value.AsString());
        if (!loaded) {
            for (const ContentError& error : loaded.Errors()) {
                reader.Fail("material \"" + value.AsString() + "\": " + WithoutFile(error));
            }
            return;
        }
        out = loaded.Value();
        return;
    }
    auto material = std::make_shared<Material>();
    MaterialLibrary::ReadObject(value, *material, reader);
    // Handed over even when ReadObject reported errors; the reader carries the failure.
    out = std::move(material);
}

FieldType ValueCodec<std::shared_ptr<Material>>::Type() {
    return {"material: a path, or {\"name\", \"colour\", \"texture\"}"};
}

ContentValue ValueCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value,
                                                          ContentWriter& writer) {
    if (!value) {
        return {};
    }
    if (auto path = MaterialLibrary::PathOf(*value)) {
        // Only the path is written, so changes made in code to a loaded material do not reach the
        // output.
        return ContentValue::String(*path);
    }
    const Material defaults;
    return WriteRecord(Material::Fields(), typeid(Material), value.get(), &defaults, writer);
}

}  // namespace tf
