/*
 * Holds the constructor that the public one, Property and Rebased all end in, so marks are checked
 * on each of these ways.
 */
#include "platform/fields/Field.h"

#include <stdexcept>

namespace tf {

Field::Field(std::string name, std::type_index owner, std::shared_ptr<const FieldAccess> access,
             TuningMarks marks)
    : name_(std::move(name)), owner_(owner), access_(std::move(access)), marks_(std::move(marks)) {
    // Uses the members because the parameters are already moved from.
    for (const TuningMark& mark : marks_.All()) {
        if (!access_->Takes(mark.Kind())) {
            throw std::logic_error("field \"" + name_ +
                                   "\": its tuning mark does not fit its type");
        }
    }
}

}  // namespace tf
