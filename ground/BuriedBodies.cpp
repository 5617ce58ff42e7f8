/*
 * Warns about dynamic bodies that start inside the ground. Warn climbs from the ground to the root
 * of its level, goes through the colliders below it and tests the centre of each solid one against
 * the ground's rings. It changes nothing in the level, and the set of bodies already named gives
 * both the one warning per body and the returned count.
 */
#include "ground/BuriedBodies.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "ground/PolygonIntersection.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/geometry/RingClipper.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RigidBody2D.h"

namespace tf {
namespace {

SceneObject& LevelRoot(SceneObject& object) {
    SceneObject* at = &object;
    while (at->Parent() != nullptr) {
        at = at->Parent();
    }
    return *at;
}

// The collider's centre in world units, from its transform: before the first physics step the
// world may not hold its shapes yet.
Vec2 Centre(const Collider2D& collider) {
    const Vec3 world = collider.GetTransform().TransformPoint(Vec3(collider.Offset(), 0.0f));
    return Vec2(world.x, world.y);
}

// Strictly inside an odd number of rings; a point on an edge stands on the ground, not in it.
bool InSolidGround(const PolygonIntersection& ground, Vec2 point, RingClipper& clipper) {
    const Vec3 origin = ground.GetTransform().Position();
    const double scale = static_cast<double>(ground.resolution);
    // Brings the point onto the rings' integer grid: relative to the ground's position, times
    // resolution, cut toward zero. With the ground at x = 2 and resolution 100, x = 3.257 becomes
    // 125. The ground's rotation and scale do not enter.
    const double x = std::trunc((static_cast<double>(point.x) - origin.x) * scale);
    const double y = std::trunc((static_cast<double>(point.y) - origin.y) * scale);
    constexpr auto Limit = static_cast<double>(RingClipper::MaxCoordinate / 2);
    // Written as a negated "less than" so that NaN ends here too. It must stay ahead of the casts,
    // since converting a double that does not fit an int64 is undefined.
    if (!(std::fabs(x) < Limit && std::fabs(y) < Limit)) {
        return false;  // far off the grid, so not in the ground
    }
    const GridPoint at{static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
    bool inside = false;
    for (const Ring& ring : ground.Polygons()) {
        const RingSide side = clipper.Side(at, ring);
        if (side == RingSide::OnBoundary) {
            return false;
        }
        // Each ring around the point flips the answer: inside an outer ring and a hole's ring it
        // goes true, then false, so a body in a hole is not buried.
        inside = inside != (side == RingSide::Inside);
    }
    return inside;
}

std::string PointText(Vec2 point) {
    // %g writes a float in at most 12 characters, as in -1.23457e+38, so the text always fits.
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    return text;
}

}  // namespace

int BuriedBodies::Warn(const PolygonIntersection& ground) {
    RingClipper clipper;
    // A body with several colliders is named once, at the first buried one; until then each of its
    // colliders is tested.
    std::set<const RigidBody2D*> named;
    for (const Collider2D* collider :
         LevelRoot(ground.Object()).FindComponentsInDescendants<Collider2D>()) {
        if (!collider->Enabled() || collider->IsTrigger()) {
            continue;
        }
        // The search goes upward, so a collider on a child object counts for the body above it.
        const RigidBody2D* body = collider->Object().FindComponentInAncestors<RigidBody2D>();
        if (body == nullptr || body->Type() != BodyType2D::Dynamic || !body->Simulated() ||
            named.contains(body)) {
            continue;
        }
        const Vec2 centre = Centre(*collider);
        if (InSolidGround(ground, centre, clipper)) {
            named.insert(body);
            // For a collider on the body's own object the type name is enough, as the path is
            // already in the message; otherwise Where() is used.
            const bool own = &collider->Object() == &body->Object();
            Log::Warning("\"" + body->Object().Path() + "\" starts inside the solid ground of \"" +
                         ground.Object().Path() + "\" (the centre of its " +
                         (own ? collider->TypeName() : collider->Where()) + " is at " +
                         PointText(centre) +
                         "), so it falls through the ground; move it into a hole or above it");
        }
    }
    return static_cast<int>(named.size());
}

}  // namespace tf
