#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class Mesh;
class MeshFilter;
class PolygonIntersection;

// The edge of the diggable ground, so tunnels read as carved: a band of `rimWidth` just inside
// every outline of the ground (sub-mesh 0, the rim's material), and grass along what is left of
// the slab's original top (sub-mesh 1): a band reaching `grassDepth` into the ground with tufts
// `grassHeight` tall above it. Rebuilt into its own MeshFilter whenever the ground changes, and
// drawn just in front of the ground. Follows `ground`, or when that is absent the first ground of
// the scene (so the game scene can give every level the same edge).
class GroundRim final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<PolygonIntersection> ground;
    Ref<MeshFilter> meshFilter;
    float rimWidth = 0.1f;
    float grassDepth = 0.08f;
    float grassHeight = 0.07f;
    // World units between two tufts.
    float tuftSpacing = 0.16f;

    void LateUpdate() override;

    // Builds the rim and grass of the ground's rings, in the ground's own units.
    void Build(const PolygonIntersection& from, Mesh& into);

private:
    PolygonIntersection* Followed();

    std::shared_ptr<Mesh> mesh_;
    Ref<PolygonIntersection> followed_;
    std::uint64_t builtRevision_ = 0;
    std::vector<Vec3> positions_;
    std::vector<std::uint16_t> rim_;
    std::vector<std::uint16_t> grass_;
};

}  // namespace tf
