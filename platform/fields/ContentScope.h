#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields/ContentError.h"

namespace tf {

// Where a reader or writer is in a template (file, object, component, field), and the errors
// found so far, each stamped with that place.
class ContentScope {
public:
    explicit ContentScope(std::string file) : file_(std::move(file)) {}

    // Leaves the field (or array element) it entered when it goes out of scope.
    class FieldGuard {
    public:
        explicit FieldGuard(ContentScope& scope) : scope_(scope) {}
        ~FieldGuard() { scope_.fields_.pop_back(); }
        FieldGuard(const FieldGuard&) = delete;
        FieldGuard& operator=(const FieldGuard&) = delete;

    private:
        ContentScope& scope_;
    };

    FieldGuard EnterField(std::string_view name);
    FieldGuard EnterIndex(std::size_t index);

    void SetObject(std::string path) { objectPath_ = std::move(path); }
    void SetComponent(std::string name) { component_ = std::move(name); }
    const std::string& File() const { return file_; }
    const std::string& ObjectPath() const { return objectPath_; }

    // An error at the current place, not yet recorded.
    ContentError Here(std::string message = {}) const;
    void Fail(std::string message) { errors_.push_back(Here(std::move(message))); }
    void Add(ContentError error) { errors_.push_back(std::move(error)); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    bool Failed() const { return !errors_.empty(); }

private:
    std::string FieldPath() const;

    std::string file_;
    std::string objectPath_;
    std::string component_;
    std::vector<std::string> fields_;
    std::vector<ContentError> errors_;
};

}  // namespace tf
