#pragma once

#include <string>
#include <typeindex>

namespace tf {

class FieldTable;

// One kind of a polymorphic record (an action of a sequence): its name in content, its type,
// the base it is stored as, its fields, and how to make one.
class RecordKind {
public:
    using Maker = void* (*)();
    using Cast = void* (*)(void*);

    RecordKind(std::string name, std::type_index type, std::type_index base,
               const FieldTable& fields, Maker make, Cast upcast, Cast downcast)
        : name_(std::move(name)),
          type_(type),
          base_(base),
          fields_(&fields),
          make_(make),
          upcast_(upcast),
          downcast_(downcast) {}

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    std::type_index Base() const { return base_; }
    const FieldTable& Fields() const { return *fields_; }
    // A new default record, owned by the caller; a pointer to the kind's own type.
    void* Create() const { return make_(); }
    // Between a pointer to the kind's type and a pointer to its base.
    void* Upcast(void* record) const { return upcast_(record); }
    void* Downcast(void* base) const { return downcast_(base); }

private:
    std::string name_;
    std::type_index type_;
    std::type_index base_;
    const FieldTable* fields_;
    Maker make_;
    Cast upcast_;
    Cast downcast_;
};

}  // namespace tf
