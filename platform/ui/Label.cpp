/*
 * Describes a label's fields for content and guards its two font sizes. The alignment enums get
 * name tables, reached through the EnumNames overloads. The sizes are registered as properties, so
 * values set through the table meet the same checks as those set from code.
 */
#include "platform/ui/Label.h"

#include <cmath>
#include <span>
#include <stdexcept>

#include "platform/fields/EnumName.h"
#include "platform/fields/FieldTable.h"

namespace tf {

// Each name is paired with its value, so reordering the enum does not shift the names; a new
// enumerator needs its own row.
inline constexpr EnumName<Label::HorizontalAlignment> HorizontalAlignmentNames[] = {
    {Label::HorizontalAlignment::Left, "Left"},
    {Label::HorizontalAlignment::Centre, "Centre"},
    {Label::HorizontalAlignment::Right, "Right"}};

inline constexpr EnumName<Label::VerticalAlignment> VerticalAlignmentNames[] = {
    {Label::VerticalAlignment::Top, "Top"},
    {Label::VerticalAlignment::Middle, "Middle"},
    {Label::VerticalAlignment::Bottom, "Bottom"}};

// The unnamed parameter only selects the overload by type; its value is ignored. The span stays
// valid because the array has static storage.
std::span<const EnumName<Label::HorizontalAlignment>> EnumNames(Label::HorizontalAlignment) {
    return HorizontalAlignmentNames;
}

std::span<const EnumName<Label::VerticalAlignment>> EnumNames(Label::VerticalAlignment) {
    return VerticalAlignmentNames;
}

const FieldTable& Label::Fields() {
    static const FieldTable table = FieldTable::Extend<Label, UIElement>(
        Field("text", &Label::text),
        Field::Property<Label>("fontSize", &Label::FontSize, &Label::SetFontSize),
        Field("colour", &Label::colour), Field("horizontalAlignment", &Label::horizontalAlignment),
        Field("verticalAlignment", &Label::verticalAlignment), Field("fitWidth", &Label::fitWidth),
        Field::Property<Label>("minFontSize", &Label::MinFontSize, &Label::SetMinFontSize));
    return table;
}

void Label::SetFontSize(float size) {
    if (!std::isfinite(size) || !(size > 0.0f)) {
        throw std::invalid_argument("a label's font size must be finite and above 0");
    }
    fontSize_ = size;
}

void Label::SetMinFontSize(float size) {
    // Not compared with the font size, so the two can be set in either order.
    if (!std::isfinite(size) || !(size > 0.0f)) {
        throw std::invalid_argument("a label's least font size must be finite and above 0");
    }
    minFontSize_ = size;
}

}  // namespace tf
