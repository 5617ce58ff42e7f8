#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/geometry/GridPoint.h"

namespace tf {

class FieldTable;
class MeshCollider3D;
class PolygonIntersection;

// The diggable ground seen by the 3D physics world: every ring of the ground pushed out along z
// into walls `depth` deep, centred on the ground's plane, as one static triangle mesh. Each wall
// faces out of the ground, which side that is read from how the rings nest (even-odd). Rebuilt
// whenever the ground's rings change, before the next physics step, so a 3D body dropped into a
// fresh dig falls to the tunnel's floor.
class GroundMirror final : public Behaviour {
public:
    static const FieldTable& Fields();

    // The ground to mirror; the one on this object when absent.
    Ref<PolygonIntersection> ground;
    // Where the walls go; the one on this object when absent.
    Ref<MeshCollider3D> meshCollider;
    // World units along z.
    float depth = 2.0f;

    // Rebuilds the walls now if the ground changed since the last build.
    void Refresh();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Rebuild(const PolygonIntersection& from, MeshCollider3D& to);
    // How many other rings hold ring `index`; -1 when every point of it lies on another.
    int Nesting(std::size_t index) const;
    void AddWalls(const Ring& ring, bool outward, const Mat4& toCollider, float scale);

    // A ring's bounds, in grid units.
    struct Box {
        GridPoint low{INT64_MAX, INT64_MAX};
        GridPoint high{INT64_MIN, INT64_MIN};
    };

    std::uint64_t builtRevision_ = 0;
    bool built_ = false;
    const std::vector<Ring>* rings_ = nullptr;
    std::vector<Box> boxes_;
    std::vector<Vec3> points_;
    std::vector<std::int32_t> triangles_;
};

}  // namespace tf
