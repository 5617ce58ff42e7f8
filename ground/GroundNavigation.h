#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class GroundMirror;
class NavigationMesh;

// The navigation mesh of the diggable ground, cut from its 3D mirror for the walkers in its
// tunnels (NavigationCrowd). A dig marks it stale; it is cut again at most every
// rebuildInterval seconds while the finger digs, once more when the finger lifts, and on its
// own when the ground changed with no finger down. A ground it cannot cut (dug away, too
// cramped for the walker) keeps the last mesh; it is reported when it stops being cut, and again
// only once it has been cut since.
class GroundNavigation final : public Behaviour {
public:
    static const FieldTable& Fields();

    // The mirror to cut from; the one on this object when absent.
    Ref<GroundMirror> mirror;
    // The walker the mesh is made for, world units (see NavigationSettings).
    float agentRadius = 0.3f;
    float agentHeight = 0.8f;
    float maxClimb = 0.2f;
    // Degrees.
    float maxSlope = 50.0f;
    // Longest fall a drop link takes off a ledge; 0 builds none.
    float dropHeight = 1.2f;
    // Half the width of the strip about the picture plane the walkers keep to; 0 is the
    // mirror's whole depth.
    float stripHalfWidth = 0.75f;
    float cellSize = 0.15f;
    float cellHeight = 0.05f;
    // Real seconds between cuts while the ground keeps changing.
    float rebuildInterval = 0.25f;

    // Cuts the mesh now from the mirror as it stands.
    void Rebuild();
    // How many meshes were cut (failed cuts included).
    int Builds() const { return builds_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Stale() const;

    std::uint64_t builtRevision_ = 0;
    bool built_ = false;
    bool pressed_ = false;
    // The last cut failed and was reported.
    bool failing_ = false;
    double lastBuild_ = 0.0;
    int builds_ = 0;
    std::vector<Vec3> points_;
    // The mesh this ground handed to the crowd last, to take back when it goes.
    const NavigationMesh* handedOut_ = nullptr;
};

}  // namespace tf
