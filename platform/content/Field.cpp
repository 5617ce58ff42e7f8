/*
 * Constructs a field descriptor, throwing std::logic_error when the field's access does not take
 * the kind of its tuning mark.
 */
#include "platform/content/Field.h"

#include <stdexcept>

namespace tf {

Field::Field(std::string name, std::type_index owner, std::shared_ptr<const FieldAccess> access,
             std::optional<TuningMark> mark)
    : name_(std::move(name)), owner_(owner), access_(std::move(access)), mark_(std::move(mark)) {
    if (mark_ && !access_->Takes(mark_->Kind())) {
        throw std::logic_error("field \"" + name_ + "\": its tuning mark does not fit its type");
    }
}

}  // namespace tf
