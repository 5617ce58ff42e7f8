#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields/ContentScope.h"
#include "platform/fields/ContentValue.h"
#include "platform/fields/PendingReference.h"
#include "platform/fields/TemplateLink.h"

namespace tf {

class ContentLibrary;
class RecordRegistry;

// The state of reading one template: the library it belongs to, where in the file the reader
// is, the errors found and the references waiting for the tree to be built.
class ContentReader {
public:
    // `records` are the kinds of polymorphic records the reading may meet (the library's own).
    ContentReader(ContentLibrary& library, const RecordRegistry& records, std::string file);

    ContentScope& Scope() { return scope_; }
    const ContentScope& Scope() const { return scope_; }
    ContentLibrary& Library() const { return *library_; }
    const RecordRegistry& Records() const { return *records_; }

    void Fail(std::string message) { scope_.Fail(std::move(message)); }
    // Records "expected <expected>, got <what was found>" unless ok; returns ok.
    bool Expect(bool ok, const ContentValue& value, std::string_view expected);
    // Records "unknown field" for each member of the object that is not among `keys`; returns
    // whether there was none.
    bool OnlyKeys(const ContentValue& value, std::initializer_list<std::string_view> keys);

    // A reference written as "Body/Head" or {"path": "Body", "component": "Collider"}; nullopt
    // for null (no reference) or a malformed one (recorded as an error).
    std::optional<PendingReference> ReadReference(const ContentValue& value, bool allowComponent);
    // Queues the reference, stamped with the current place.
    void AddReference(PendingReference reference);
    std::vector<PendingReference>& References() { return references_; }
    // Notes a template the content may instantiate, stamped with the current place.
    void AddLink(std::string path);
    const std::vector<TemplateLink>& Links() const { return links_; }

private:
    ContentLibrary* library_;
    const RecordRegistry* records_;
    ContentScope scope_;
    std::vector<PendingReference> references_;
    std::vector<TemplateLink> links_;
};

}  // namespace tf
