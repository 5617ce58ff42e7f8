#include "tuning/RowKind.h"

#include <cstddef>
#include <iterator>

#include "platform/core/SceneObject.h"
#include "tuning/BoolValue.h"
#include "tuning/FloatValue.h"
#include "tuning/IntValue.h"
#include "tuning/SliderFloatValue.h"
#include "tuning/TuningEntry.h"
#include "tuning/UIConfigurator.h"
#include "tuning/Vector3Value.h"

namespace tf {
namespace {

// How many kinds TuningKind has. The switch names every kind and has no default, so a kind
// added to TuningKind warns here (an error in the checked build) until it is counted, and the
// table below must then take it.
consteval std::size_t TuningKindCount() {
    for (std::size_t count = 0;; ++count) {
        switch (static_cast<TuningKind>(count)) {
            case TuningKind::Plain:
            case TuningKind::Float:
            case TuningKind::Int:
            case TuningKind::SliderFloat:
            case TuningKind::Bool:
            case TuningKind::Vector3:
                continue;
        }
        return count;
    }
}

template <class Row>
PropertyValueBase* RowOn(SceneObject& root) {
    return root.FindComponent<Row>();
}

using U = UIConfigurator;
using E = TuningEntry;

// In TuningKind's order, so a kind is its own index.
constexpr RowKind Kinds[] = {
    {TuningKind::Plain, "PropertyValueBase", nullptr, nullptr, nullptr, nullptr},
    {TuningKind::Float, "FloatValue", &U::floatValueTemplate, &RowOn<FloatValue>, &E::ReadFloat,
     &E::WriteFloat},
    {TuningKind::Int, "IntValue", &U::intValueTemplate, &RowOn<IntValue>, &E::ReadInt,
     &E::WriteInt},
    {TuningKind::SliderFloat, "SliderFloatValue", &U::sliderFloatTemplate, &RowOn<SliderFloatValue>,
     &E::ReadFloat, &E::WriteFloat},
    {TuningKind::Bool, "BoolValue", &U::boolValueTemplate, &RowOn<BoolValue>, &E::ReadBool,
     &E::WriteBool},
    {TuningKind::Vector3, "Vector3Value", &U::vector3ValueTemplate, &RowOn<Vector3Value>,
     &E::ReadVector3, &E::WriteVector3},
};

constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < std::size(Kinds); ++i) {
        if (Kinds[i].kind != static_cast<TuningKind>(i)) {
            return false;
        }
    }
    return true;
}

static_assert(std::size(Kinds) == TuningKindCount(), "every tuning kind has a row kind");
static_assert(InKindOrder(), "the row kinds stand in TuningKind's order");

}  // namespace

const RowKind& RowKind::Of(TuningKind kind) {
    return Kinds[static_cast<std::size_t>(kind)];
}

}  // namespace tf
