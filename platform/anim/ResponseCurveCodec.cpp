// The content form of response curves (declared beside the type in ResponseCurve.h).
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/anim/ResponseCurve.h"
#include "platform/fields/ContentReader.h"
#include "platform/fields/ContentValue.h"
#include "platform/fields/ContentWriter.h"
#include "platform/fields/FieldType.h"
#include "platform/fields/ValueCodec.h"

namespace tf {
namespace {

// [time, value, inTangent, outTangent] or [time, value] for flat tangents; a tangent may be
// "inf" or "-inf" (the curve steps there).
bool ReadTangent(const ContentValue& value, float& out, ContentReader& reader) {
    // Any other string goes on to the float codec, like every value that is not a number.
    if (value.IsString() && (value.AsString() == "inf" || value.AsString() == "-inf")) {
        const float infinity = std::numeric_limits<float>::infinity();
        out = value.AsString() == "inf" ? infinity : -infinity;
        return true;
    }
    ValueCodec<float>::Read(value, out, reader);
    return value.IsNumber();
}

void ReadKeyframe(const ContentValue& value, Keyframe& key, ContentReader& reader) {
    // A value that is not an array counts as size 0, so one check turns away both it and an array
    // of the wrong length before any item is indexed. The key then keeps its defaults, all 0.
    const std::size_t size = value.IsArray() ? value.Items().size() : 0;
    if (!reader.Expect(size == 2 || size == 4, value,
                       "[time, value] or [time, value, inTangent, outTangent]")) {
        return;
    }
    const auto& items = value.Items();
    ValueCodec<float>::Read(items[0], key.time, reader);
    ValueCodec<float>::Read(items[1], key.value, reader);
    // The short form leaves both tangents at 0: [0.5, 2] is a key of value 2 at time 0.5 with a
    // flat slope.
    if (size == 4) {
        ReadTangent(items[2], key.inTangent, reader);
        ReadTangent(items[3], key.outTangent, reader);
    }
}

ContentValue WriteTangent(float tangent, ContentWriter& writer) {
    // Infinite tangents go out as the strings ReadTangent accepts, so a stepped curve survives
    // writing and reading back.
    if (std::isinf(tangent)) {
        return ContentValue::String(tangent > 0.0f ? "inf" : "-inf");
    }
    return ValueCodec<float>::Write(tangent, writer);
}

}  // namespace

template <>
void OutOfLineCodec<ResponseCurve>::Read(const ContentValue& value, ResponseCurve& out,
                                         ContentReader& reader) {
    // The curve is replaced only at the end: a wrong shape, an unknown member or a "keys" that is
    // no array leaves it as it was. An object without "keys" gives an empty curve, which evaluates
    // to 0.
    if (!reader.Expect(value.IsObject(), value, "{\"keys\": [...]}") ||
        !reader.OnlyKeys(value, {"keys"})) {
        return;
    }
    std::vector<Keyframe> keys;
    if (const ContentValue* list = value.Find("keys")) {
        auto guard = reader.Scope().EnterField("keys");
        if (!reader.Expect(list->IsArray(), *list, "an array")) {
            return;
        }
        // Each item has its key at the same index, so a rejected item stays in the list as a key
        // of value 0 at time 0 instead of being dropped.
        keys.resize(list->Items().size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto index = reader.Scope().EnterIndex(i);
            ReadKeyframe(list->Items()[i], keys[i], reader);
        }
    }
    // The constructor sorts by time, so the items may come in any order.
    out = ResponseCurve(std::move(keys));
}

template <>
ContentValue OutOfLineCodec<ResponseCurve>::Write(const ResponseCurve& value,
                                                  ContentWriter& writer) {
    // Uses the long form for each key, even with flat tangents: a key read from [1, 2] is written
    // as [1, 2, 0, 0].
    ContentValue keys = ContentValue::MakeArray();
    for (const Keyframe& key : value.Keys()) {
        keys.Push(ContentValue::MakeArray({ValueCodec<float>::Write(key.time, writer),
                                           ValueCodec<float>::Write(key.value, writer),
                                           WriteTangent(key.inTangent, writer),
                                           WriteTangent(key.outTangent, writer)}));
    }
    return ContentValue::MakeObject({{"keys", std::move(keys)}});
}

template <>
FieldType OutOfLineCodec<ResponseCurve>::Type() {
    return {"curve {\"keys\": [[time, value] or [time, value, inTangent, outTangent], ...]}"};
}

}  // namespace tf
