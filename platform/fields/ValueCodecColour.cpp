// The content form of colours (declared in ValueCodec.h).
#include <string>

#include "platform/fields/ValueCodec.h"

namespace tf {
namespace {

bool ReadChannel(const ContentValue& value, float& out, ContentReader& reader) {
    ValueCodec<float>::Read(value, out, reader);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (value.IsNumber() && !(out >= 0.0f && out <= 1.0f)) {
        reader.Fail("colour channel " + ShortestText(ShortestDouble(out)) + " is outside 0..1");
        return false;
    }
    return value.IsNumber();
}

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
    // The length check comes first: with 7 or 9 characters the digits after the # form whole
    // pairs, so text[i + 1] below stays inside the string.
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
        // The index i runs 1, 3, 5, 7, so i / 2 gives channels 0 to 3; the pair "80" becomes 8 *
        // 16 + 0 = 128, and 128 / 255 is about 0.502. With six digits, channel 3 keeps its opaque
        // 1.0.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Colour{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

template <>
void OutOfLineCodec<Colour>::Read(const ContentValue& value, Colour& out, ContentReader& reader) {
    if (value.IsString()) {
        if (!ReadHexColour(value.AsString(), out)) {
            reader.Fail("malformed colour \"" + value.AsString() + "\" (expected #rrggbb or " +
                        "#rrggbbaa)");
        }
        return;
    }
    // Anything but an array counts as size 0, so it fails the same check as an array of the wrong
    // length.
    const std::size_t size = value.IsArray() ? value.Items().size() : 0;
    if (!reader.Expect(size == 3 || size == 4, value, "[r, g, b], [r, g, b, a] or \"#rrggbb\"")) {
        return;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool ok = true;
    for (std::size_t i = 0; i < size; ++i) {
        // The call stands left of && so that each channel is read even after an earlier one was
        // refused.
        ok = ReadChannel(value.Items()[i], channels[i], reader) && ok;
    }
    if (ok) {
        out = Colour{channels[0], channels[1], channels[2], channels[3]};
    }
}

template <>
ContentValue OutOfLineCodec<Colour>::Write(const Colour& value, ContentWriter& writer) {
    ContentValue items = ContentValue::MakeArray();
    for (float channel : {value.r, value.g, value.b}) {
        items.Push(ValueCodec<float>::Write(channel, writer));
    }
    // Alpha is left out only when it is exactly 1, the value Read fills in for three items.
    if (value.a != 1.0f) {
        items.Push(ValueCodec<float>::Write(value.a, writer));
    }
    return items;
}

}  // namespace tf
