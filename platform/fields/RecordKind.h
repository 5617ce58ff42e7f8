#pragma once

#include <string>
#include <typeindex>

#include "platform/fields/RegisteredType.h"

namespace tf {

// One kind of a polymorphic record (an action of a sequence): its name in content, its type,
// the base it is stored as, its fields, and how to make one.
class RecordKind : public RegisteredType {
public:
    using Maker = void* (*)();
    using Cast = void* (*)(void*);

    RecordKind(std::string name, std::type_index type, std::type_index base,
               const FieldTable& fields, Maker make, Cast upcast, Cast downcast)
        : RegisteredType(std::move(name), type, fields),
          base_(base),
          make_(make),
          upcast_(upcast),
          downcast_(downcast) {}

    std::type_index Base() const { return base_; }
    // A new default record, owned by the caller; a pointer to the kind's own type.
    void* Create() const { return make_(); }
    // Between a pointer to the kind's type and a pointer to its base.
    void* Upcast(void* record) const { return upcast_(record); }
    void* Downcast(void* base) const { return downcast_(base); }

private:
    std::type_index base_;
    Maker make_;
    Cast upcast_;
    Cast downcast_;
};

}  // namespace tf
