#pragma once

#include "ground/PolygonIntersection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"

namespace tf::testing {

// A ground object as levels have it: its outline collider, its mesh holder and the ground
// itself, `size` at `resolution` grid units a unit, its lower left corner at `corner`. Made in the
// caller's construction batch, so that the caller may add more to the object before it starts.
inline PolygonIntersection& CreateGround(Scene& scene, Vec2 size, int resolution,
                                         Vec2 corner = Vec2(0.0f), const char* name = "Ground") {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(Vec3(corner, 0.0f));
    auto& outline = object.AddComponent<PolygonCollider2D>();
    auto& filter = object.AddComponent<MeshFilter>();
    auto& ground = object.AddComponent<PolygonIntersection>();
    ground.polygonCollider = outline;
    ground.meshFilter = filter;
    ground.size = size;
    ground.resolution = resolution;
    return ground;
}

}  // namespace tf::testing
