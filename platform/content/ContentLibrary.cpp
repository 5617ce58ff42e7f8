#include "platform/content/ContentLibrary.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/content/ContentPath.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"

namespace tf {
namespace {

bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end() && !f->empty(); ++f, ++p) {
        if (p == file.end() || *f != *p) {
            return false;
        }
    }
    return true;
}

}  // namespace

ContentLibrary::ContentLibrary(Engine& engine) : engine_(&engine) {}

void ContentLibrary::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    cache_.clear();
}

std::optional<std::filesystem::path> ContentLibrary::Locate(std::string_view path,
                                                            std::string& problem) const {
    problem = ContentPath::FileProblem(path);
    if (!problem.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    const auto folder = std::filesystem::weakly_canonical(root_, error);
    const auto file = std::filesystem::weakly_canonical(root_ / std::string(path), error);
    if (error || !Inside(folder, file)) {
        problem = "leaves the content folder";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "names no file in the content folder";
        return std::nullopt;
    }
    return file;
}

ContentResult<std::shared_ptr<const Template>> ContentLibrary::LoadTemplate(std::string_view path) {
    if (auto cached = cache_.find(path); cached != cache_.end()) {
        return cached->second;
    }
    std::string problem;
    const auto file = Locate(path, problem);
    if (!file) {
        return ContentError{std::string(path), {}, {}, {}, "template path " + problem};
    }
    std::ifstream stream(*file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    if (!stream) {
        return ContentError{std::string(path), {}, {}, {}, "the file cannot be read"};
    }
    auto parsed = ParseTemplate(std::string(path), text.str());
    if (parsed) {
        cache_.emplace(std::string(path), parsed.Value());
    }
    return parsed;
}

ContentResult<std::shared_ptr<const Template>> ContentLibrary::ParseTemplate(
    std::string file, std::string_view text) {
    return Template::Parse(*this, std::move(file), text);
}

ContentResult<SceneObject*> ContentLibrary::Instantiate(std::string_view path, SceneObject* parent,
                                                        std::optional<Vec3> position) {
    auto loaded = LoadTemplate(path);
    if (!loaded) {
        return loaded.Errors();
    }
    return loaded.Value()->Instantiate(parent, position);
}

ContentResult<SceneObject*> ContentLibrary::LoadScene(std::string_view path) {
    auto loaded = LoadTemplate(path);
    if (!loaded) {
        return loaded.Errors();
    }
    // Kept by value: unloading may destroy whatever else holds the template.
    const std::shared_ptr<const Template> scene = loaded.Value();
    engine_->RunStartup();
    engine_->UnloadScene();
    return scene->Instantiate();
}

}  // namespace tf
