/*
 * Reads and writes the plain content values: bool, int, float, string, vectors and rotations. Each
 * codec's Read checks the form first and assigns its output only when the whole value is good, so
 * after a reported error the field keeps what it had. Everything made of floats passes through
 * ReadFloat and WriteFloat, which hold the range and finiteness checks; rotations travel as three
 * Euler angles in degrees.
 */
#include "platform/fields/ValueCodec.h"

#include <cmath>
#include <limits>

#include "platform/core/FloatText.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/fields/RecordRegistry.h"

namespace tf {
namespace {

bool ReadFloat(const ContentValue& value, float& out, ContentReader& reader) {
    if (!reader.Expect(value.IsNumber(), value, "a number")) {
        return false;
    }
    const double number = value.AsNumber();
    // Compared as doubles, before the cast, because converting a double beyond float's range is
    // undefined behaviour: 1e39 is refused here, while the largest float itself passes.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        reader.Fail("number " + ShortestText(number) + " does not fit a float");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// [x, y, ...] of exactly `count` numbers.
bool ReadFloats(const ContentValue& value, float* out, std::size_t count, ContentReader& reader) {
    const std::string expected = "an array of " + std::to_string(count) + " numbers";
    // A wrong length gets its own message: [1, 2] for a Vec3 reports "expected an array of 3
    // numbers, got 2". Values that are not arrays fall through to Expect.
    if (value.IsArray() && value.Items().size() != count) {
        reader.Fail("expected " + expected + ", got " + std::to_string(value.Items().size()));
        return false;
    }
    if (!reader.Expect(value.IsArray(), value, expected)) {
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        // ReadFloat stands left of && so that it still runs after an earlier element has failed;
        // swapped, the later elements would go unchecked.
        ok = ReadFloat(value.Items()[i], out[i], reader) && ok;
    }
    return ok;
}

ContentValue WriteFloat(float value, ContentWriter& writer) {
    // JSON numbers cannot express infinity or NaN, so the failure is recorded and an empty value
    // takes the number's place.
    if (!std::isfinite(value)) {
        writer.Scope().Fail("the value is not a finite number");
        return {};
    }
    // Plain widening would turn 0.1f into 0.10000000149011612 in the content.
    return ContentValue::Number(ShortestDouble(value));
}

ContentValue WriteFloats(const float* values, std::size_t count, ContentWriter& writer) {
    ContentValue items = ContentValue::MakeArray();
    for (std::size_t i = 0; i < count; ++i) {
        items.Push(WriteFloat(values[i], writer));
    }
    return items;
}

}  // namespace

double ShortestDouble(float value) {
    return FloatText::ShortestDouble(value);
}

std::string ShortestText(double value) {
    return FloatText::Shortest(value);
}

template <>
void OutOfLineCodec<bool>::Read(const ContentValue& value, bool& out, ContentReader& reader) {
    if (reader.Expect(value.IsBool(), value, "true or false")) {
        out = value.AsBool();
    }
}

template <>
ContentValue OutOfLineCodec<bool>::Write(const bool& value, ContentWriter&) {
    return ContentValue::Bool(value);
}

template <>
void OutOfLineCodec<int>::Read(const ContentValue& value, int& out, ContentReader& reader) {
    if (!reader.Expect(value.IsInteger(), value, "a whole number")) {
        return;
    }
    const std::int64_t number = value.AsInteger();
    // Checked while still 64 bits wide, so 3000000000 is reported instead of being narrowed to
    // some other int.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        reader.Fail("number " + std::to_string(number) + " does not fit an int");
        return;
    }
    out = static_cast<int>(number);
}

template <>
ContentValue OutOfLineCodec<int>::Write(const int& value, ContentWriter&) {
    return ContentValue::Integer(value);
}

template <>
void OutOfLineCodec<float>::Read(const ContentValue& value, float& out, ContentReader& reader) {
    ReadFloat(value, out, reader);
}

template <>
ContentValue OutOfLineCodec<float>::Write(const float& value, ContentWriter& writer) {
    return WriteFloat(value, writer);
}

template <>
void OutOfLineCodec<std::string>::Read(const ContentValue& value, std::string& out,
                                       ContentReader& reader) {
    if (reader.Expect(value.IsString(), value, "a string")) {
        out = value.AsString();
    }
}

template <>
ContentValue OutOfLineCodec<std::string>::Write(const std::string& value, ContentWriter&) {
    return ContentValue::String(value);
}

template <>
void OutOfLineCodec<Vec2>::Read(const ContentValue& value, Vec2& out, ContentReader& reader) {
    float read[2] = {};
    // Read into a local array first: ReadFloats may have filled some elements by the time it
    // fails, and `out` must change as a whole or not at all.
    if (ReadFloats(value, read, 2, reader)) {
        out = Vec2(read[0], read[1]);
    }
}

template <>
ContentValue OutOfLineCodec<Vec2>::Write(const Vec2& value, ContentWriter& writer) {
    const float values[2] = {value.x, value.y};
    return WriteFloats(values, 2, writer);
}

template <>
void OutOfLineCodec<Vec3>::Read(const ContentValue& value, Vec3& out, ContentReader& reader) {
    float read[3] = {};
    if (ReadFloats(value, read, 3, reader)) {
        out = Vec3(read[0], read[1], read[2]);
    }
}

template <>
ContentValue OutOfLineCodec<Vec3>::Write(const Vec3& value, ContentWriter& writer) {
    const float values[3] = {value.x, value.y, value.z};
    return WriteFloats(values, 3, writer);
}

template <>
void OutOfLineCodec<Quat>::Read(const ContentValue& value, Quat& out, ContentReader& reader) {
    float degrees[3] = {};
    if (ReadFloats(value, degrees, 3, reader)) {
        out = Transform::RotationFromEuler(Vec3(degrees[0], degrees[1], degrees[2]));
    }
}

template <>
ContentValue OutOfLineCodec<Quat>::Write(const Quat& value, ContentWriter& writer) {
    // Euler angles come back with float noise (89.99999); a thousandth of a degree is plenty.
    const Vec3 euler = Transform::EulerFromRotation(value);
    float values[3] = {euler.x, euler.y, euler.z};
    for (float& angle : values) {
        angle = std::round(angle * 1000.0f) / 1000.0f;
        // Has to follow the rounding, which can itself reach a full turn: 359.9996 rounds to 360
        // and is written as 0.
        angle = angle >= 360.0f ? angle - 360.0f : angle;
    }
    return WriteFloats(values, 3, writer);
}

}  // namespace tf
