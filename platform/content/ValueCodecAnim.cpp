// Content forms of colours, response curves and colour gradients (declared in ValueCodec.h).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "platform/content/ValueCodec.h"

namespace tf {
namespace {

// Returns true for a number in 0..1 and reports one outside it, such as 1.5. The range test is
// negated so that NaN fails too. A value that is not a number gets no range message here, just
// false.
bool ReadChannel(const ContentValue& value, float& out, ContentReader& reader) {
    ValueCodec<float>::Read(value, out, reader);
    if (value.IsNumber() && !(out >= 0.0f && out <= 1.0f)) {
        reader.Fail("colour channel " + ShortestText(ShortestDouble(out)) + " is outside 0..1");
        return false;
    }
    return value.IsNumber();
}

// Gives 0 to 15 for a hex digit of either case, so 'b' is 11, and -1 for other characters, which
// ReadHexColour relies on to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ReadHexColour(const std::string& text, Colour& out) {
    // The length test comes first, so text[0] is not looked at for an empty string. Both lengths
    // leave an even number of digits for the loop to take in pairs.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // For i of 1, 3, 5 and 7, i / 2 gives channels 0 to 3. "#ff8000" gives 255 / 255 = 1, 128
        // / 255 = about 0.502, and 0, while alpha keeps its initial 1.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Colour{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// [time, value, inTangent, outTangent] or [time, value] for flat tangents; a tangent may be
// "inf" or "-inf" (the curve steps there).
bool ReadTangent(const ContentValue& value, float& out, ContentReader& reader) {
    if (value.IsString() && (value.AsString() == "inf" || value.AsString() == "-inf")) {
        const float infinity = std::numeric_limits<float>::infinity();
        out = value.AsString() == "inf" ? infinity : -infinity;
        return true;
    }
    ValueCodec<float>::Read(value, out, reader);
    return value.IsNumber();
}

void ReadKeyframe(const ContentValue& value, Keyframe& key, ContentReader& reader) {
    // A value that is not an array counts as size 0, so one check covers a wrong type and a wrong
    // length before the items are indexed. A rejected value leaves `key` as the caller made it,
    // and a pair leaves its tangents so.
    const std::size_t size = value.IsArray() ? value.Items().size() : 0;
    if (!reader.Expect(size == 2 || size == 4, value,
                       "[time, value] or [time, value, inTangent, outTangent]")) {
        return;
    }
    const auto& items = value.Items();
    ValueCodec<float>::Read(items[0], key.time, reader);
    ValueCodec<float>::Read(items[1], key.value, reader);
    if (size == 4) {
        ReadTangent(items[2], key.inTangent, reader);
        ReadTangent(items[3], key.outTangent, reader);
    }
}

// Mirrors ReadTangent: an infinite tangent becomes the string that reads back with the same sign.
ContentValue WriteTangent(float tangent, ContentWriter& writer) {
    if (std::isinf(tangent)) {
        return ContentValue::String(tangent > 0.0f ? "inf" : "-inf");
    }
    return ValueCodec<float>::Write(tangent, writer);
}

bool OnlyKeys(const ContentValue& value, std::initializer_list<std::string_view> keys,
              ContentReader& reader) {
    bool ok = true;
    for (const auto& member : value.Members()) {
        if (std::find(keys.begin(), keys.end(), member.first) == keys.end()) {
            reader.Fail("unknown field \"" + member.first + "\"");
            ok = false;
        }
    }
    return ok;
}

// Each entry an array of `width` numbers; `apply` takes them.
template <class F>
void ReadRows(const ContentValue* rows, std::string_view name, std::size_t width,
              ContentReader& reader, F&& apply) {
    // A missing list is not an error: `apply` is not called and the caller's keys stay empty.
    if (rows == nullptr) {
        return;
    }
    auto guard = reader.Scope().EnterField(name);
    if (!reader.Expect(rows->IsArray(), *rows, "an array")) {
        return;
    }
    for (std::size_t i = 0; i < rows->Items().size(); ++i) {
        auto index = reader.Scope().EnterIndex(i);
        const ContentValue& row = rows->Items()[i];
        const std::string expected = "an array of " + std::to_string(width) + " numbers";
        if (!reader.Expect(row.IsArray() && row.Items().size() == width, row, expected)) {
            // A malformed row is dropped once reported, and the rows after it are still read. With
            // a width of 4, a row of three numbers is skipped.
            continue;
        }
        // `width` must not exceed these four slots; the gradient codec passes 4 and 2.
        float numbers[4] = {};
        for (std::size_t k = 0; k < width; ++k) {
            ValueCodec<float>::Read(row.Items()[k], numbers[k], reader);
        }
        apply(numbers);
    }
}

}  // namespace

void ValueCodec<Colour>::Read(const ContentValue& value, Colour& out, ContentReader& reader) {
    if (value.IsString()) {
        // ReadHexColour writes `out` only on success, so a malformed string leaves the old colour
        // in place.
        if (!ReadHexColour(value.AsString(), out)) {
            reader.Fail("malformed colour \"" + value.AsString() + "\" (expected #rrggbb or " +
                        "#rrggbbaa)");
        }
        return;
    }
    const std::size_t size = value.IsArray() ? value.Items().size() : 0;
    if (!reader.Expect(size == 3 || size == 4, value, "[r, g, b], [r, g, b, a] or \"#rrggbb\"")) {
        return;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool ok = true;
    for (std::size_t i = 0; i < size; ++i) {
        // ReadChannel stands before `&& ok` so that it runs for each channel even after a failure.
        // The other way round, [2, 3, 0] would report just the 2. One bad channel then keeps the
        // previous colour whole.
        ok = ReadChannel(value.Items()[i], channels[i], reader) && ok;
    }
    if (ok) {
        out = Colour{channels[0], channels[1], channels[2], channels[3]};
    }
}

ContentValue ValueCodec<Colour>::Write(const Colour& value, ContentWriter& writer) {
    ContentValue items = ContentValue::MakeArray();
    for (float channel : {value.r, value.g, value.b}) {
        items.Push(ValueCodec<float>::Write(channel, writer));
    }
    // Alpha is left out when it is exactly 1, which Read fills in for three items: opaque red
    // becomes [1, 0, 0], and red with alpha 0.5 becomes [1, 0, 0, 0.5].
    if (value.a != 1.0f) {
        items.Push(ValueCodec<float>::Write(value.a, writer));
    }
    return items;
}

void ValueCodec<ResponseCurve>::Read(const ContentValue& value, ResponseCurve& out,
                                     ContentReader& reader) {
    // The object check must come first, since OnlyKeys walks the members. If either fails, `out`
    // keeps its old curve.
    if (!reader.Expect(value.IsObject(), value, "{\"keys\": [...]}") ||
        !OnlyKeys(value, {"keys"}, reader)) {
        return;
    }
    std::vector<Keyframe> keys;
    // An object without "keys" is accepted and replaces `out` with a curve built from no keys.
    if (const ContentValue* list = value.Find("keys")) {
        auto guard = reader.Scope().EnterField("keys");
        if (!reader.Expect(list->IsArray(), *list, "an array")) {
            return;
        }
        // Sized up front, so a keyframe that ReadKeyframe rejects still holds its place as a
        // default key.
        keys.resize(list->Items().size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto index = reader.Scope().EnterIndex(i);
            ReadKeyframe(list->Items()[i], keys[i], reader);
        }
    }
    out = ResponseCurve(std::move(keys));
}

// Writes four items per key even when the tangents are flat, in the order ReadKeyframe indexes
// them.
ContentValue ValueCodec<ResponseCurve>::Write(const ResponseCurve& value, ContentWriter& writer) {
    ContentValue keys = ContentValue::MakeArray();
    for (const Keyframe& key : value.Keys()) {
        keys.Push(ContentValue::MakeArray({ValueCodec<float>::Write(key.time, writer),
                                           ValueCodec<float>::Write(key.value, writer),
                                           WriteTangent(key.inTangent, writer),
                                           WriteTangent(key.outTangent, writer)}));
    }
    return ContentValue::MakeObject({{"keys", std::move(keys)}});
}

void ValueCodec<ColourGradient>::Read(const ContentValue& value, ColourGradient& out,
                                      ContentReader& reader) {
    if (!reader.Expect(value.IsObject(), value, "{\"colours\", \"alphas\", \"mode\"}") ||
        !OnlyKeys(value, {"colours", "alphas", "mode"}, reader)) {
        return;
    }
    std::vector<ColourKey> colours;
    std::vector<AlphaKey> alphas;
    ReadRows(value.Find("colours"), "colours", 4, reader, [&](const float* n) {
        // Rows start with the time, whereas ColourKey takes it last: [0.5, 1, 0, 0] becomes red at
        // time 0.5. Alpha is fixed at 1 because the "alphas" rows carry it separately.
        colours.push_back(ColourKey{Colour{n[1], n[2], n[3], 1.0f}, n[0]});
    });
    ReadRows(value.Find("alphas"), "alphas", 2, reader, [&](const float* n) {
        alphas.push_back(AlphaKey{n[1], n[0]});
    });
    // Blend holds when "mode" is absent. An unknown mode returns before the final assignment, so
    // `out` is unchanged even though the rows were read.
    GradientMode mode = GradientMode::Blend;
    if (const ContentValue* written = value.Find("mode")) {
        auto guard = reader.Scope().EnterField("mode");
        const bool known = written->IsString() &&
                           (written->AsString() == "blend" || written->AsString() == "fixed");
        if (!reader.Expect(known, *written, "\"blend\" or \"fixed\"")) {
            return;
        }
        mode = written->AsString() == "fixed" ? GradientMode::Fixed : GradientMode::Blend;
    }
    out = ColourGradient(std::move(colours), std::move(alphas), mode);
}

ContentValue ValueCodec<ColourGradient>::Write(const ColourGradient& value, ContentWriter& writer) {
    ContentValue colours = ContentValue::MakeArray();
    for (const ColourKey& key : value.ColourKeys()) {
        colours.Push(ContentValue::MakeArray({ValueCodec<float>::Write(key.time, writer),
                                              ValueCodec<float>::Write(key.colour.r, writer),
                                              ValueCodec<float>::Write(key.colour.g, writer),
                                              ValueCodec<float>::Write(key.colour.b, writer)}));
    }
    ContentValue alphas = ContentValue::MakeArray();
    for (const AlphaKey& key : value.AlphaKeys()) {
        alphas.Push(ContentValue::MakeArray({ValueCodec<float>::Write(key.time, writer),
                                             ValueCodec<float>::Write(key.alpha, writer)}));
    }
    const char* mode = value.Mode() == GradientMode::Fixed ? "fixed" : "blend";
    return ContentValue::MakeObject({{"colours", std::move(colours)},
                                     {"alphas", std::move(alphas)},
                                     {"mode", ContentValue::String(mode)}});
}

}  // namespace tf
