#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tf {

class Engine;

// Turns the content paths of material textures into files through the engine's content
// folder. A path that leads nowhere is warned about once, naming it.
class TextureLocator {
public:
    explicit TextureLocator(Engine& engine) : engine_(engine) {}

    std::optional<std::filesystem::path> Find(const std::string& contentPath);

private:
    Engine& engine_;
    // By content folder and path, so a new content folder looks again.
    std::map<std::string, std::optional<std::filesystem::path>> found_;
};

}  // namespace tf
