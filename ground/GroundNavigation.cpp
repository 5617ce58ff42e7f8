/*
 * Turns the mirrored walls of the ground into a navigation mesh and hands it to the
 * NavigationCrowd. Update compares the ground's revision with the one noted at the last cut and
 * decides when a stale mesh is cut again. Rebuild refreshes the mirror, moves its points into
 * world space, runs the builder and passes the result on; a failed build leaves the crowd's mesh
 * as it was.
 */
#include "ground/GroundNavigation.h"

#include "ground/GroundMirror.h"
#include "ground/PolygonIntersection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/navigation/NavigationBuilder.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationMesh.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

const FieldTable& GroundNavigation::Fields() {
    static const FieldTable table = FieldTable::Of<GroundNavigation>(
        Field("mirror", &GroundNavigation::mirror),
        Field("agentRadius", &GroundNavigation::agentRadius),
        Field("agentHeight", &GroundNavigation::agentHeight),
        Field("maxClimb", &GroundNavigation::maxClimb),
        Field("maxSlope", &GroundNavigation::maxSlope),
        Field("dropHeight", &GroundNavigation::dropHeight),
        Field("stripHalfWidth", &GroundNavigation::stripHalfWidth),
        Field("cellSize", &GroundNavigation::cellSize),
        Field("cellHeight", &GroundNavigation::cellHeight),
        Field("rebuildInterval", &GroundNavigation::rebuildInterval));
    return table;
}

void GroundNavigation::Start() {
    if (!mirror.Present()) {
        mirror = Ref<GroundMirror>(Object().FindComponent<GroundMirror>());
    }
    if (!mirror.Present()) {
        Log::Warning(Where() + " has no GroundMirror, so nothing walks its tunnels");
        return;
    }
    Rebuild();
}

// Reads the mirror without a check, so callers test mirror.Present() first.
bool GroundNavigation::Stale() const {
    const GroundMirror& from = *mirror;
    return !built_ || !from.ground.Present() || from.ground->Revision() != builtRevision_;
}

void GroundNavigation::Update() {
    if (!mirror.Present()) {
        return;
    }
    const bool pressed = GetEngine().System<UIEventSystem>().AnyPressed();
    // True only in the update where the press ends, so the end of a stroke is cut without waiting
    // for the interval.
    const bool lifted = pressed_ && !pressed;
    pressed_ = pressed;
    const double now = GetEngine().GetTime().UnscaledTime();
    // With an interval of 0.25, a change seen 0.1 s after the last cut waits another 0.15 s unless
    // the finger lifts first.
    if (Stale() && (lifted || now - lastBuild_ >= static_cast<double>(rebuildInterval))) {
        Rebuild();
    }
}

void GroundNavigation::Rebuild() {
    if (!mirror.Present()) {
        return;
    }
    GroundMirror& from = *mirror;
    // The mirror may not have updated since the dig; without this the new revision would be noted
    // against old walls.
    from.Refresh();
    // Marked first: a ground that cannot be cut is reported once, not every interval.
    built_ = true;
    builtRevision_ = from.ground.Present() ? from.ground->Revision() : 0;
    lastBuild_ = GetEngine().GetTime().UnscaledTime();
    ++builds_;
    if (!from.meshCollider.Present()) {
        return;
    }
    const MeshCollider3D& walls = *from.meshCollider;
    const Mat4 toWorld = walls.GetTransform().LocalToWorld();
    points_.clear();
    for (const Vec3& p : walls.Points()) {
        // The offset is in the collider's own frame, so it is added before the transform.
        points_.emplace_back(toWorld * Vec4(p + walls.Offset(), 1.0f));
    }
    // The mirror is the ground's rings pushed out along z.
    const NavigationSettings settings{agentRadius,    agentHeight, maxClimb, maxSlope,  dropHeight,
                                      stripHalfWidth, true,        cellSize, cellHeight};
    NavigationBuild build = NavigationBuilder(settings).Build(points_, walls.Triangles());
    if (!build.Ok()) {
        // Digging on past the last floor fails every cut after; once is enough to say so.
        if (!failing_) {
            Log::Error(Where() + ": " + build.Message());
        }
        failing_ = true;
        return;
    }
    failing_ = false;
    // Read before the move below gives the mesh away. It is kept for comparison only and never
    // dereferenced.
    handedOut_ = build.Value().get();
    GetEngine().System<NavigationCrowd>().SetMesh(std::move(build.Value()));
}

void GroundNavigation::OnDestroy() {
    // The next level's ground may have handed out its own mesh already.
    NavigationCrowd* crowd = GetEngine().FindSystem<NavigationCrowd>();
    // A different mesh in the crowd belongs to someone else and stays.
    if (crowd != nullptr && handedOut_ != nullptr && crowd->Mesh().get() == handedOut_) {
        crowd->SetMesh(nullptr);
    }
}

}  // namespace tf
