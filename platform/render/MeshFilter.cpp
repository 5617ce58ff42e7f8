/*
 * Builds the mesh holder's field table, empty, on the first call.
 */
#include "platform/render/MeshFilter.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& MeshFilter::Fields() {
    static const FieldTable table = FieldTable::Of<MeshFilter>();
    return table;
}

}  // namespace tf
