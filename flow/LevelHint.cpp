/*
 * Registers the hint as a property whose setter rejects line breaks, so the stored text stays one
 * line.
 */
#include "flow/LevelHint.h"

#include <stdexcept>

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& LevelHint::Fields() {
    static const FieldTable table = FieldTable::Of<LevelHint>(
        Field::Property<LevelHint>("text", &LevelHint::Text, &LevelHint::SetText));
    return table;
}

void LevelHint::SetText(std::string text) {
    // Throwing before the assignment leaves the previous hint in place.
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw std::invalid_argument("a hint is one line; this one has a line break");
    }
    text_ = std::move(text);
}

}  // namespace tf
