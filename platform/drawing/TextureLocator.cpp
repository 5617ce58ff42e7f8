/*
 * Looks each content path up once and keeps the answer, failures included, so a repeated request
 * neither searches nor warns again.
 */
#include "platform/drawing/TextureLocator.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tf {

std::optional<std::filesystem::path> TextureLocator::Find(const std::string& contentPath) {
    const ContentLibrary* content = engine_.FindSystem<ContentLibrary>();
    // With no library the root is empty, so a failure stored now does not hide the file once a
    // library with a root exists.
    const std::string root = content != nullptr ? content->Root().string() : std::string();
    // The line break keeps pairs apart that would otherwise join alike, such as "a" with "bc" and
    // "ab" with "c".
    const std::string key = root + '\n' + contentPath;
    if (auto known = found_.find(key); known != found_.end()) {
        return known->second;
    }
    const Result<std::filesystem::path> located =
        content != nullptr
            ? content->Locate(contentPath)
            : Result<std::filesystem::path>(Problem{.message = "there is no content folder"});
    std::optional<std::filesystem::path> file;
    if (located) {
        file = located.Value();
    } else {
        Log::Warning("texture \"" + contentPath + "\": " + located.Message() +
                     "; drawing its plain colour instead");
    }
    found_.emplace(key, file);
    return file;
}

}  // namespace tf
