// The content forms of the plain field types (declared in ValueCodec.h), as the listing of
// content fields names them. Each says what the codec's Read accepts.
#include "platform/fields/ValueCodec.h"

namespace tf {

template <>
FieldType OutOfLineCodec<bool>::Type() {
    return {"bool"};
}

template <>
FieldType OutOfLineCodec<int>::Type() {
    return {"int"};
}

template <>
FieldType OutOfLineCodec<float>::Type() {
    return {"float"};
}

template <>
FieldType OutOfLineCodec<std::string>::Type() {
    return {"string"};
}

template <>
FieldType OutOfLineCodec<Vec2>::Type() {
    return {"[x, y]"};
}

template <>
FieldType OutOfLineCodec<Vec3>::Type() {
    return {"[x, y, z]"};
}

template <>
FieldType OutOfLineCodec<Quat>::Type() {
    return {"rotation [x, y, z] in degrees"};
}

template <>
FieldType OutOfLineCodec<Colour>::Type() {
    return {"colour [r, g, b] or [r, g, b, a] (0..1), or \"#rrggbb\" or \"#rrggbbaa\""};
}

}  // namespace tf
