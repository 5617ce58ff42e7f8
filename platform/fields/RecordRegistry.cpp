/*
 * Keeps the registered record kinds in one deque and answers lookups by scanning it in order of
 * registration. Adding checks a kind before storing it, so a name leads to one kind per base and a
 * type to one kind overall. The pointers handed out point into that deque, so they last no longer
 * than the registry.
 */
#include "platform/fields/RecordRegistry.h"

#include <stdexcept>

#include "platform/fields/FieldTable.h"
#include "platform/fields/FirstMatch.h"

namespace tf {

void RecordRegistry::Add(RecordKind kind) {
    // Names clash only within a base, types across all bases: one class cannot be registered under
    // two bases.
    if (Find(kind.Base(), kind.Name()) != nullptr || FindType(kind.Type()) != nullptr) {
        throw std::logic_error("record kind \"" + kind.Name() + "\" is registered twice");
    }
    kind.RequireOwnTable("record kind");
    kinds_.push_back(std::move(kind));
}

const RecordKind* RecordRegistry::Find(std::type_index base, std::string_view name) const {
    return FirstMatch(kinds_, [base, name](const RecordKind& kind) {
        return kind.Base() == base && kind.Name() == name;
    });
}

const RecordKind* RecordRegistry::FindType(std::type_index type) const {
    return FirstMatch(kinds_, [type](const RecordKind& kind) { return kind.Type() == type; });
}

std::vector<const RecordKind*> RecordRegistry::KindsOf(std::type_index base) const {
    std::vector<const RecordKind*> found;
    for (const RecordKind& kind : kinds_) {
        if (kind.Base() == base) {
            found.push_back(&kind);
        }
    }
    return found;
}

std::string RecordRegistry::NamesFor(std::type_index base) const {
    std::string names;
    for (const RecordKind& kind : kinds_) {
        if (kind.Base() == base) {
            names += (names.empty() ? "" : ", ") + kind.Name();
        }
    }
    return names;
}

}  // namespace tf
