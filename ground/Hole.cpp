/*
 * Cuts the shapes of an object's 2D colliders out of a PolygonIntersection. CutInto does the
 * cutting, at most once, whether called by other code or by Start; Start then rebuilds the ground
 * itself when the ground has no first frame of its own to do it. The ground is looked up when
 * first needed and remembered in polygonIntersection.
 */
#include "ground/Hole.h"

#include <stdexcept>
#include <string>

#include "ground/PolygonIntersection.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CapsuleCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace tf {

const FieldTable& Hole::Fields() {
    static const FieldTable table = FieldTable::Of<Hole>(
        Field("polygonIntersection", &Hole::polygonIntersection),
        Field::Property<Hole>("circleSides", &Hole::CircleSides, &Hole::SetCircleSides),
        Field("destroyOnFinish", &Hole::destroyOnFinish));
    return table;
}

// Checks before storing, so a refused count leaves the old one in place: 2 throws, 3 is taken.
void Hole::SetCircleSides(int sides) {
    if (sides < MinCircleSides || sides > MaxCircleSides) {
        throw std::out_of_range("expected a hole circle of " + std::to_string(MinCircleSides) +
                                " to " + std::to_string(MaxCircleSides) + " sides, got " +
                                std::to_string(sides));
    }
    circleSides_ = sides;
}

// Ancestors are searched before descendants. A failed search stores nothing, so the next call
// looks again.
PolygonIntersection* Hole::Ground() {
    if (!polygonIntersection.Present()) {
        PolygonIntersection* found = Object().FindComponentInAncestors<PolygonIntersection>();
        if (found == nullptr) {
            found = Object().FindComponentInDescendants<PolygonIntersection>();
        }
        if (found == nullptr) {
            return nullptr;
        }
        polygonIntersection = found;
    }
    return polygonIntersection.Get();
}

// For use where there is no going on without a ground: turns the null from Ground into an
// exception that names the hole.
PolygonIntersection& Hole::FindGround() {
    PolygonIntersection* ground = Ground();
    if (ground == nullptr) {
        throw std::runtime_error("the hole \"" + Object().Path() +
                                 "\" has no ground to cut: set polygonIntersection, or place the "
                                 "hole under the ground object");
    }
    return *ground;
}

bool Hole::Pending() const {
    // Started() alone is not enough: a hole already cut through CutInto may not have had its own
    // first frame yet, and must not be counted again.
    return !cut_ && !Started() && IsAlive() && IsActiveAndEnabled();
}

void Hole::CutInto(PolygonIntersection& ground) {
    if (cut_) {
        return;
    }
    // Marked first: a hole whose cut fails is reported once, not again at its own start.
    cut_ = true;
    // Circles and capsule ends become polygons of circleSides_ sides; boxes and polygons bring
    // their own corners. An unsupported collider is skipped with a warning and the rest are still
    // cut.
    for (Collider2D* collider : Object().FindComponentsInDescendants<Collider2D>()) {
        if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) {
            ground.AddColliderHole(*box);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider2D*>(collider)) {
            ground.AddColliderHole(*capsule, circleSides_);
        } else if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) {
            ground.AddColliderHole(*circle, circleSides_);
        } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(collider)) {
            ground.AddColliderHole(*polygon);
        } else {
            Log::Warning("Ignoring the " + collider->TypeName() + " from " +
                         collider->Object().Name() +
                         " when finding holes, because this type of collider is not supported.");
        }
    }
    if (destroyOnFinish) {
        GetScene().Destroy(Object());
    }
}

// A ground still to start rebuilds on its first frame anyway, after every hole starting with it.
void Hole::Start() {
    if (cut_) {
        return;
    }
    PolygonIntersection& ground = FindGround();
    CutInto(ground);
    // An inactive or disabled ground has no first frame coming, so it is rebuilt here just like
    // one that has started.
    if (ground.Started() || !ground.IsActiveAndEnabled()) {
        ground.UpdateShape();
    }
}

}  // namespace tf
