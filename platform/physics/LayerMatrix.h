#pragma once

#include <array>
#include <cstdint>

namespace tf {

// Which pairs of the 32 physics layers collide. Symmetric; every pair collides at first.
class LayerMatrix {
public:
    static constexpr int LayerCount = 32;

    LayerMatrix();

    // Layers outside 0..31 are an out-of-range error.
    void SetCollides(int a, int b, bool collides);
    bool Collides(int a, int b) const;
    // Bit j set when `layer` collides with layer j.
    std::uint32_t MaskFor(int layer) const;
    // Counts changes, so a world can notice that it must filter its contacts again.
    std::uint64_t Revision() const { return revision_; }

private:
    std::array<std::uint32_t, LayerCount> rows_;
    std::uint64_t revision_ = 0;
};

}  // namespace tf
