#include "platform/drawing/TextureLocator.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tf {

std::optional<std::filesystem::path> TextureLocator::Find(const std::string& contentPath) {
    const ContentLibrary* content = engine_.FindSystem<ContentLibrary>();
    const std::string root = content != nullptr ? content->Root().string() : std::string();
    const std::string key = root + '\n' + contentPath;
    if (auto known = found_.find(key); known != found_.end()) {
        return known->second;
    }
    std::string problem = "there is no content folder";
    std::optional<std::filesystem::path> file;
    if (content != nullptr) {
        file = content->Locate(contentPath, problem);
    }
    if (!file) {
        Log::Warning("texture \"" + contentPath + "\": " + problem +
                     "; drawing its plain colour instead");
    }
    found_.emplace(key, file);
    return file;
}

}  // namespace tf
