#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavigationSettings.h"

struct rcHeightfield;
struct rcPolyMesh;

namespace tf {

// One way down off a ledge: from the rim of a floor to the floor below it.
struct DropLink {
    Vec3 ledge{0.0f};
    Vec3 landing{0.0f};
};

// Finds the ledges of a dug tunnel: every open rim of the walkable floor past which the voxels
// fall clear, at most `dropHeight`, to another floor. The way out over the rim and down must be
// free of ground, so no link runs through the solid between two tunnels.
class DropLinks {
public:
    DropLinks(const rcPolyMesh& floors, const rcHeightfield& solid,
              const NavigationSettings& settings);

    // Landing heights are the floor voxels' tops; the builder moves both ends onto the mesh.
    std::vector<DropLink> Find() const;

private:
    Vec3 Corner(const unsigned short* polygon, int corner) const;
    void FromEdge(const Vec3& a, const Vec3& b, const Vec3& centre,
                  std::vector<DropLink>& links) const;
    // The top of the floor below a ledge at `ledgeY`, looking at the column under `point`;
    // NaN when something is in the way or nothing walkable lies within the drop height.
    float LandingBelow(const Vec3& point, float ledgeY) const;
    // Ground in the column under `point` between `low` and `high`.
    bool Blocked(const Vec3& point, float low, float high) const;

    const rcPolyMesh& floors_;
    const rcHeightfield& solid_;
    NavigationSettings settings_;
};

}  // namespace tf
