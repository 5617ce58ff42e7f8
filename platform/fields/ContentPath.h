#pragma once

#include <string_view>

#include "platform/core/Result.h"

namespace tf {

// Checks on the paths content writes: file paths relative to the content folder and object
// paths relative to a template's root.
class ContentPath {
public:
    // Whether `path` can name a file inside the content folder, else why not: it must be
    // relative, use '/', and have no "..", so content never points the game at other files.
    static Result<void> CheckFile(std::string_view path);
    // Whether `path` is "" or "." (the root) or names made of child names, "Body/Head".
    static bool ValidObjectPath(std::string_view path);
    static bool IsRoot(std::string_view path) { return path.empty() || path == "."; }
};

}  // namespace tf
