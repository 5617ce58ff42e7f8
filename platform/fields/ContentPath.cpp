/*
 * Checks the text of content paths without touching the disk. Both checks split the path with
 * EverySegment but apply different rules to the parts.
 */
#include "platform/fields/ContentPath.h"

namespace tf {
namespace {

// Hands the parts between slashes to `check` and stops at the first one refused. "Body//Head"
// gives "Body", "" and "Head"; an empty path gives one empty part.
template <class F>
bool EverySegment(std::string_view path, F&& check) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        // For the last part `slash` is npos, and substr cuts the huge count down to the end of the
        // path.
        if (!check(path.substr(start, slash - start))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

}  // namespace

Result<void> ContentPath::CheckFile(std::string_view path) {
    if (path.empty()) {
        return Problem{.message = "is empty"};
    }
    if (path.find('\0') != std::string_view::npos) {
        return Problem{.message = "holds a zero byte"};
    }
    if (path.front() == '/' || path.find(':') != std::string_view::npos) {
        return Problem{.message = "is not relative to the content folder"};
    }
    if (path.find('\\') != std::string_view::npos) {
        return Problem{.message = "uses '\\'; content paths use '/'"};
    }
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    if (!EverySegment(path, [](std::string_view part) { return part != ".."; })) {
        return Problem{.message = "leaves the content folder"};
    }
    return {};
}

bool ContentPath::ValidObjectPath(std::string_view path) {
    if (IsRoot(path)) {
        return true;
    }
    // Empty parts are refused here, so "/Body" and "Body/" are both invalid.
    return EverySegment(
        path, [](std::string_view part) { return !part.empty() && part != "." && part != ".."; });
}

}  // namespace tf
