/*
 * Adds the image's colour and texture to the UIElement fields, in a table built once.
 */
#include "platform/ui/Image.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& Image::Fields() {
    static const FieldTable table = FieldTable::Extend<Image, UIElement>(
        Field("colour", &Image::colour), Field("texture", &Image::texture));
    return table;
}

}  // namespace tf
