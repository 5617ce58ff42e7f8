/*
 * Keeps a stack of field path pieces, pushed by the Enter functions and popped by the guards they
 * return, and joins it into the place stamped on each error.
 */
#include "platform/fields/ContentScope.h"

namespace tf {

ContentScope::FieldGuard ContentScope::EnterField(std::string_view name) {
    // Only the outermost name goes without a dot: "a", index 2, then "b" join to "a[2].b".
    fields_.push_back(fields_.empty() ? std::string(name) : "." + std::string(name));
    return FieldGuard(*this);
}

ContentScope::FieldGuard ContentScope::EnterIndex(std::size_t index) {
    fields_.push_back("[" + std::to_string(index) + "]");
    return FieldGuard(*this);
}

std::string ContentScope::FieldPath() const {
    std::string path;
    for (const std::string& part : fields_) {
        path += part;
    }
    return path;
}

ContentError ContentScope::Here(std::string message) const {
    ContentError error;
    error.file = file_;
    error.objectPath = objectPath_;
    error.component = component_;
    error.field = FieldPath();
    error.message = std::move(message);
    return error;
}

}  // namespace tf
