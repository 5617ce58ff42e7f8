/*
 * Helps read content values and gathers what must be dealt with later. The checks report problems
 * through Fail and tell the caller by their result whether to go on. ReadReference only parses a
 * reference; AddReference and AddLink store one together with the place in the content where it
 * was read.
 */
#include "platform/fields/ContentReader.h"

#include <algorithm>

#include "platform/fields/ContentPath.h"

namespace tf {

// The library and the records are kept as pointers, so both must outlive the reader.
ContentReader::ContentReader(ContentLibrary& library, const RecordRegistry& records,
                             std::string file)
    : library_(&library), records_(&records), scope_(std::move(file)) {}

bool ContentReader::Expect(bool ok, const ContentValue& value, std::string_view expected) {
    if (!ok) {
        Fail("expected " + std::string(expected) + ", got " + value.Summary());
    }
    return ok;
}

bool ContentReader::OnlyKeys(const ContentValue& value,
                             std::initializer_list<std::string_view> keys) {
    // Goes on after an unknown key, so that one pass reports all of them.
    bool ok = true;
    for (const auto& member : value.Members()) {
        if (std::find(keys.begin(), keys.end(), member.first) == keys.end()) {
            Fail("unknown field \"" + member.first + "\"");
            ok = false;
        }
    }
    return ok;
}

std::optional<PendingReference> ContentReader::ReadReference(const ContentValue& value,
                                                             bool allowComponent) {
    // Null gives no reference and reports nothing, while the other empty results below come with a
    // reported problem.
    if (value.IsNull()) {
        return std::nullopt;
    }
    PendingReference reference;
    if (value.IsString()) {
        reference.path = value.AsString();
    } else if (value.IsObject() && allowComponent) {
        bool ok = true;
        for (const auto& [key, item] : value.Members()) {
            if (key != "path" && key != "component") {
                Fail("unknown field \"" + key + "\" in a reference");
                ok = false;
            } else if (!item.IsString()) {
                Fail("expected a string for \"" + key + "\", got " + item.Summary());
                ok = false;
            } else {
                (key == "path" ? reference.path : reference.componentName) = item.AsString();
            }
        }
        // Waits until the members have all been looked at, so several mistakes in one reference
        // are reported together.
        if (!ok) {
            return std::nullopt;
        }
        // The path is required even with a component named. An empty one is allowed, as it stands
        // for the root.
        if (value.Find("path") == nullptr) {
            Fail("a reference needs a \"path\"");
            return std::nullopt;
        }
    } else {
        // Passing false makes Expect report the mismatch; the wording offers the object form just
        // where it is allowed.
        Expect(false, value, allowComponent ? "a path or {\"path\", \"component\"}" : "a path");
        return std::nullopt;
    }
    if (!ContentPath::ValidObjectPath(reference.path)) {
        Fail("malformed path \"" + reference.path + "\"");
        return std::nullopt;
    }
    return reference;
}

void ContentReader::AddReference(PendingReference reference) {
    // The place is noted now because the scope moves on as reading continues, and a later message
    // could not tell where the reference stood.
    reference.where = scope_.Here();
    references_.push_back(std::move(reference));
}

void ContentReader::AddLink(std::string path) {
    links_.push_back({std::move(path), scope_.Here()});
}

}  // namespace tf
