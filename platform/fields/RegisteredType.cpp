/*
 * Compares the field table's owner with the registered type, so a class that merely inherits its
 * base's Fields() is refused.
 */
#include "platform/fields/RegisteredType.h"

#include <stdexcept>

#include "platform/fields/FieldTable.h"

namespace tf {

void RegisteredType::RequireOwnTable(const char* what) const {
    if (Fields().Owner() != Type()) {
        throw std::logic_error(std::string(what) + " \"" + Name() +
                               "\" needs a field table of its own (FieldTable::Extend<T, Base>)");
    }
}

}  // namespace tf
