#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/content/ContentResult.h"
#include "platform/core/Math.h"
#include "platform/fields/OutOfLineCodec.h"

namespace tf {

class ContentLibrary;
class SceneObject;
class Template;

// A reference to another template by its path relative to the content folder. The template is
// parsed and checked on first use and then cached by the library it came from, which must
// outlive this reference (the library is an engine system; components go before it).
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(ContentLibrary& library, std::string path);

    bool Empty() const { return path_.empty(); }
    const std::string& Path() const { return path_; }

    ContentResult<std::shared_ptr<const Template>> Load() const;
    // A fresh copy in the library's scene; see Template::Instantiate.
    ContentResult<SceneObject*> Instantiate(SceneObject* parent = nullptr,
                                            std::optional<Vec3> position = {}) const;

    friend bool operator==(const TemplateRef& a, const TemplateRef& b) {
        return a.path_ == b.path_;
    }

private:
    ContentLibrary* library_ = nullptr;
    std::string path_;
};

// A template field of content: its path relative to the content folder; null or "" for none.
template <>
struct ValueCodec<TemplateRef> : OutOfLineCodec<TemplateRef> {};

}  // namespace tf

// Template references key maps (one object pool per template): equal paths, equal hashes.
template <>
struct std::hash<tf::TemplateRef> {
    std::size_t operator()(const tf::TemplateRef& ref) const noexcept {
        return std::hash<std::string>{}(ref.Path());
    }
};
