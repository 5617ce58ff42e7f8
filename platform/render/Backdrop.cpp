/*
 * Lists the backdrop's editable fields by name and folds its look into one number that tells a
 * painted copy when it is out of date.
 */
#include "platform/render/Backdrop.h"

#include <functional>

#include "platform/fields/FieldTable.h"

namespace tf {
const FieldTable& Backdrop::Fields() {
    using B = Backdrop;
    static const FieldTable table = FieldTable::Of<B>(
        Field("top", &B::top), Field("bottom", &B::bottom), Field("farHills", &B::farHills),
        Field("nearHills", &B::nearHills), Field("farHeight", &B::farHeight),
        Field("nearHeight", &B::nearHeight), Field("hillSize", &B::hillSize));
    return table;
}

std::size_t Backdrop::Fingerprint() const {
    std::size_t seed = 0;
    auto mix = [&seed](float value) {
        // The running seed feeds into each step, so order counts as well as value: exchanging the
        // two hill heights normally changes the result.
        seed ^= std::hash<float>{}(value) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
    };
    for (const Colour& colour : {top, bottom, farHills, nearHills}) {
        mix(colour.r);
        mix(colour.g);
        mix(colour.b);
    }
    mix(farHeight);
    mix(nearHeight);
    mix(hillSize);
    return seed;
}

}  // namespace tf
