#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ground/GroundComponents.h"
#include "ground/PolygonIntersection.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/physics2d/Physics2DComponents.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/CreateGround.h"
#include "tests/support/RingArea.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TriangleSet.h"

namespace tf::testing {

// A real engine with the ground, physics and drawing components known to content, and helpers
// that build grounds and measure what they hold.
class GroundScene : public SceneTest {
protected:
    GroundScene() : library(engine.System<ContentLibrary>()) {
        RegisterPhysics2DComponents(library.Components());
        RegisterRenderComponents(library.Components());
        RegisterGroundComponents(library.Components());
    }

    // A ground object as levels have it: outline collider, mesh holder and the ground itself.
    PolygonIntersection& MakeGround(Vec2 size = Vec2(1.0f), int resolution = 1024,
                                    Vec2 position = Vec2(0.0f), const char* name = "Ground") {
        Scene::ConstructionBatch batch(GetScene());
        return CreateGround(GetScene(), size, resolution, position, name);
    }

    // Instantiates a template given as text; fails the test on any content error.
    SceneObject& Build(const std::string& text) {
        auto parsed = library.ParseTemplate("level.json", text);
        EXPECT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
        auto built = parsed.Value()->Instantiate();
        EXPECT_TRUE(built.Ok()) << Describe(built.Errors());
        return *built.Value();
    }

    static const PolygonCollider2D& Outline(const PolygonIntersection& ground) {
        return *ground.polygonCollider;
    }
    static const Mesh& MeshOf(const PolygonIntersection& ground) { return *ground.GetMesh(); }

    ContentLibrary& library;
};

// Twice the signed area of a mesh triangle with y up (negative: clockwise).
inline double TwiceSignedArea(const Mesh& mesh, std::size_t triangle) {
    const auto& p = mesh.Positions();
    const auto& i = mesh.Indices();
    const Vec3 a = p[i[3 * triangle]];
    const Vec3 b = p[i[3 * triangle + 1]];
    const Vec3 c = p[i[3 * triangle + 2]];
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Sum of the mesh's triangle areas, world units squared.
inline double MeshArea(const Mesh& mesh) {
    double area = 0.0;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        area += std::fabs(TwiceSignedArea(mesh, t)) / 2.0;
    }
    return area;
}

// The mesh's triangles with their corners back in grid units, which is exact for a resolution
// that is a power of two.
inline TriangleSet MeshTriangles(const Mesh& mesh, int resolution) {
    const auto& p = mesh.Positions();
    const auto& i = mesh.Indices();
    const auto scale = static_cast<double>(resolution);
    const auto corner = [&](std::size_t index) {
        return GridTriangle::Corner{static_cast<double>(p[i[index]].x) * scale,
                                    static_cast<double>(p[i[index]].y) * scale};
    };
    TriangleSet triangles;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        triangles.push_back(MakeGridTriangle(corner(3 * t), corner(3 * t + 1), corner(3 * t + 2)));
    }
    Sort(triangles);
    return triangles;
}

// Whether the ring runs through the expected points in order (from any start, either way),
// each within `tolerance` grid units.
inline bool SameLoop(const Ring& ring, const std::vector<GridPoint>& expected,
                     std::int64_t tolerance = 0) {
    if (ring.size() != expected.size()) {
        return false;
    }
    const std::size_t n = ring.size();
    const auto near = [&](GridPoint a, GridPoint b) {
        return std::abs(a.X - b.X) <= tolerance && std::abs(a.Y - b.Y) <= tolerance;
    };
    for (std::size_t start = 0; start < n; ++start) {
        for (const bool reversed : {false, true}) {
            bool all = true;
            for (std::size_t i = 0; i < n && all; ++i) {
                const std::size_t at = reversed ? (start + n - i) % n : (start + i) % n;
                all = near(ring[at], expected[i]);
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

inline bool HasPoint(const RingSet& rings, GridPoint point) {
    for (const Ring& ring : rings) {
        if (std::find(ring.begin(), ring.end(), point) != ring.end()) {
            return true;
        }
    }
    return false;
}

// The ring converted to the ground's local frame exactly as the outline should hold it.
inline std::vector<Vec2> ToLocal(const Ring& ring, int resolution) {
    const float inv = 1.0f / static_cast<float>(resolution);
    std::vector<Vec2> points;
    for (const GridPoint& p : ring) {
        points.emplace_back(static_cast<float>(p.X) * inv, static_cast<float>(p.Y) * inv);
    }
    return points;
}

}  // namespace tf::testing
