// The content forms of the plain field types (declared in ValueCodec.h), as the listing of
// content fields names them. Each says what the codec's Read accepts.
#include "platform/fields/ValueCodec.h"

namespace tf {

FieldType ValueCodec<bool>::Type() {
    return {"bool"};
}

FieldType ValueCodec<int>::Type() {
    return {"int"};
}

FieldType ValueCodec<float>::Type() {
    return {"float"};
}

FieldType ValueCodec<std::string>::Type() {
    return {"string"};
}

FieldType ValueCodec<Vec2>::Type() {
    return {"[x, y]"};
}

FieldType ValueCodec<Vec3>::Type() {
    return {"[x, y, z]"};
}

FieldType ValueCodec<Quat>::Type() {
    return {"rotation [x, y, z] in degrees"};
}

FieldType ValueCodec<Colour>::Type() {
    return {"colour [r, g, b] or [r, g, b, a] (0..1), or \"#rrggbb\" or \"#rrggbbaa\""};
}

}  // namespace tf
