/*
 * Keeps one 32-bit row per layer and writes each pair into both rows, so a lookup or a mask needs
 * just one row.
 */
#include "platform/physics/LayerMatrix.h"

#include <stdexcept>
#include <string>

namespace tf {
namespace {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMatrix::LayerCount) {
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    }
}

// Unsigned, so that shifting into bit 31 is well defined.
std::uint32_t Bit(int layer) {
    return std::uint32_t{1} << layer;
}

}  // namespace

LayerMatrix::LayerMatrix() {
    rows_.fill(~std::uint32_t{0});
}

void LayerMatrix::SetCollides(int a, int b, bool collides) {
    // Both layers are checked before either row changes.
    CheckLayer(a);
    CheckLayer(b);
    if (collides) {
        rows_[a] |= Bit(b);
        rows_[b] |= Bit(a);
    } else {
        rows_[a] &= ~Bit(b);
        rows_[b] &= ~Bit(a);
    }
    // Goes up even when the pair already had this setting.
    ++revision_;
}

bool LayerMatrix::Collides(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (rows_[a] & Bit(b)) != 0;
}

std::uint32_t LayerMatrix::MaskFor(int layer) const {
    CheckLayer(layer);
    return rows_[layer];
}

}  // namespace tf
