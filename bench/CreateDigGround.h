#pragma once

#include "bench/DigWorkload.h"
#include "ground/PolygonIntersection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"

namespace tf::bench {

// The slab the digging benchmarks cut into: an object "Ground" with its outline collider, its
// mesh and the ground at the workload's resolution. Made inside the caller's construction batch,
// so that the caller can add more to the object before it starts.
inline PolygonIntersection& CreateDigGround(Scene& scene, Vec2 size) {
    SceneObject& object = scene.CreateObject("Ground");
    auto& outline = object.AddComponent<PolygonCollider2D>();
    auto& filter = object.AddComponent<MeshFilter>();
    auto& ground = object.AddComponent<PolygonIntersection>();
    ground.polygonCollider = outline;
    ground.meshFilter = filter;
    ground.size = size;
    ground.resolution = Resolution;
    return ground;
}

}  // namespace tf::bench
