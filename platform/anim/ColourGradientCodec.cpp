// The content form of colour gradients (declared beside the type in ColourGradient.h).
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/ColourGradient.h"
#include "platform/fields/ContentReader.h"
#include "platform/fields/ContentValue.h"
#include "platform/fields/ContentWriter.h"
#include "platform/fields/FieldType.h"
#include "platform/fields/ValueCodec.h"

namespace tf {
namespace {

// Each entry an array of `width` numbers; `apply` takes them.
template <class F>
void ReadRows(const ContentValue* rows, std::string_view name, std::size_t width,
              ContentReader& reader, F&& apply) {
    // An absent member is no error: apply is not called and the caller's list stays empty.
    if (rows == nullptr) {
        return;
    }
    // Held until the function returns, so the member's name stays entered in the reader's scope
    // while its rows are read; the index guard does the same for one row.
    auto guard = reader.Scope().EnterField(name);
    if (!reader.Expect(rows->IsArray(), *rows, "an array")) {
        return;
    }
    for (std::size_t i = 0; i < rows->Items().size(); ++i) {
        auto index = reader.Scope().EnterIndex(i);
        const ContentValue& row = rows->Items()[i];
        const std::string expected = "an array of " + std::to_string(width) + " numbers";
        // A row of the wrong shape is dropped and the others are still read. The check also keeps
        // the loop below inside the row: a colour row [0.5, 1] has 2 of 4 numbers and is skipped.
        if (!reader.Expect(row.IsArray() && row.Items().size() == width, row, expected)) {
            continue;
        }
        // Room for the widest row, a colour key's four numbers; a larger width would need a larger
        // array.
        float numbers[4] = {};
        for (std::size_t k = 0; k < width; ++k) {
            ValueCodec<float>::Read(row.Items()[k], numbers[k], reader);
        }
        apply(numbers);
    }
}

}  // namespace

template <>
void OutOfLineCodec<ColourGradient>::Read(const ContentValue& value, ColourGradient& out,
                                          ContentReader& reader) {
    // Nothing is assigned to out until the end, so a value that is no object, has an unknown
    // member or a bad mode leaves it as it was. A bad row does not stop the read.
    if (!reader.Expect(value.IsObject(), value, "{\"colours\", \"alphas\", \"mode\"}") ||
        !reader.OnlyKeys(value, {"colours", "alphas", "mode"})) {
        return;
    }
    std::vector<ColourKey> colours;
    std::vector<AlphaKey> alphas;
    ReadRows(value.Find("colours"), "colours", 4, reader, [&](const float* n) {
        // Time comes first in the row but last in the key: [0.25, 1, 0.5, 0] becomes the colour
        // (1, 0.5, 0) at time 0.25. The alpha of 1 is only a filler.
        colours.push_back(ColourKey{Colour{n[1], n[2], n[3], 1.0f}, n[0]});
    });
    ReadRows(value.Find("alphas"), "alphas", 2, reader, [&](const float* n) {
        // Swapped in the same way: [0.5, 0.2] is alpha 0.2 at time 0.5.
        alphas.push_back(AlphaKey{n[1], n[0]});
    });
    GradientMode mode = GradientMode::Blend;
    if (const ContentValue* written = value.Find("mode")) {
        auto guard = reader.Scope().EnterField("mode");
        // The type is tested first, so AsString is called only on a string.
        const bool known = written->IsString() &&
                           (written->AsString() == "blend" || written->AsString() == "fixed");
        if (!reader.Expect(known, *written, "\"blend\" or \"fixed\"")) {
            return;
        }
        mode = written->AsString() == "fixed" ? GradientMode::Fixed : GradientMode::Blend;
    }
    // The constructor sorts both lists, so content may give its rows in any order.
    out = ColourGradient(std::move(colours), std::move(alphas), mode);
}

template <>
ContentValue OutOfLineCodec<ColourGradient>::Write(const ColourGradient& value,
                                                   ContentWriter& writer) {
    // Writes all three members, even empty lists and the default mode, with time first in each row
    // as Read expects. A colour key's own alpha is left out.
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

template <>
FieldType OutOfLineCodec<ColourGradient>::Type() {
    return {
        "gradient {\"colours\": [[time, r, g, b], ...], \"alphas\": [[time, a], ...], "
        "\"mode\": \"blend\" or \"fixed\"}"};
}

}  // namespace tf
