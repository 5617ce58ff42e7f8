#pragma once

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ground/PolygonIntersection.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/CreateGround.h"
#include "tests/support/RingArea.h"

namespace tf::testing {

// How a soak digs: the slab, its grid and the cutters.
struct DigSoakSetup {
    const char* name = "";
    Vec2 size{8.0f, 6.0f};
    int resolution = 1024;
    float minRadius = 0.05f;
    float maxRadius = 0.7f;
    int minSides = 3;
    int maxSides = 40;
    // Largest step of a drag along each axis, world units.
    float maxMove = 0.8f;
    std::uint32_t seed = 1;

    friend void PrintTo(const DigSoakSetup& setup, std::ostream* out) { *out << setup.name; }
};

// Seeded random digging on a real ground in a real engine, rebuilt after every single cut: a
// stroke is a press (a circle) and then drags, each a circle at the new point or the band back
// to the previous one; now and then a stray triangle or a crossed quadrilateral is cut instead.
// Strokes start and wander past the slab's edges. Check() says what is wrong after a cut.
// Main thread only; the engine lives as long as the soak.
class DigSoak {
public:
    explicit DigSoak(const DigSoakSetup& setup) : setup_(setup), random_(setup.seed) {
        NewGround();
    }

    // Makes the next cut and rebuilds the ground. Once digging has taken more than half the
    // slab, the next cut goes to a fresh slab, so a long soak never digs on nothing.
    void Cut() {
        if (cuts_ % RenewEvery == RenewEvery - 1 && EvenOddArea(ground_->Polygons()) < HalfSlab()) {
            engine_.GetScene().DestroyImmediate(ground_->Object());
            NewGround();
        }
        std::uniform_int_distribution<int> kind(0, 15);
        const int next = kind(random_);
        if (cuts_ == 0 || next == 0) {
            // A new stroke: a press somewhere, possibly off the slab.
            radius_ = Uniform(setup_.minRadius, setup_.maxRadius);
            sides_ = std::uniform_int_distribution<int>(setup_.minSides, setup_.maxSides)(random_);
            const Vec2 half = setup_.size / 2.0f + 0.5f;
            at_ = Vec2(Uniform(-half.x, half.x), Uniform(-half.y, half.y));
            ground_->AddCircleHole(at_, radius_, sides_);
        } else if (next == 1) {
            ground_->AddPolygonHole(Corners(3));
        } else if (next == 2) {
            ground_->AddPolygonHole(Corners(4));
        } else if (bandDue_) {
            ground_->AddLineHole(at_, previous_, radius_);
            bandDue_ = false;
        } else {
            previous_ = at_;
            at_ += Vec2(Uniform(-setup_.maxMove, setup_.maxMove),
                        Uniform(-setup_.maxMove, setup_.maxMove));
            ground_->AddCircleHole(at_, radius_, sides_);
            bandDue_ = true;
        }
        ground_->UpdateShape();
        ++cuts_;
    }

    // Empty when the outline holds one path per ring and the mesh covers the rings' even-odd
    // area, give or take the slivers that the centroid rule may judge either way.
    std::string Check() {
        const RingSet& rings = ground_->Polygons();
        const PolygonCollider2D& outline = *ground_->polygonCollider;
        if (outline.PathCount() != static_cast<int>(rings.size())) {
            return Where() + "the outline has " + std::to_string(outline.PathCount()) +
                   " paths for " + std::to_string(rings.size()) + " rings";
        }
        const Mesh& mesh = *ground_->GetMesh();
        for (const std::uint16_t index : mesh.Indices()) {
            if (index >= mesh.VertexCount()) {
                return Where() + "mesh index " + std::to_string(index) + " beyond its " +
                       std::to_string(mesh.VertexCount()) + " vertices";
            }
        }
        const double unit = static_cast<double>(setup_.resolution) * setup_.resolution;
        const double ringArea = EvenOddArea(rings) / unit;
        const double slivers = SliverArea(rings, triangulator_, triangulation_) / unit;
        const double meshArea = MeshArea(mesh);
        // The mesh positions are floats: a relative 1e-6 covers their rounding.
        if (std::fabs(meshArea - ringArea) > slivers + 1e-6 * ringArea + 1e-9) {
            return Where() + "the mesh covers " + std::to_string(meshArea) + " square units, the " +
                   "rings " + std::to_string(ringArea) + " (slivers " + std::to_string(slivers) +
                   ")";
        }
        return {};
    }

    int Cuts() const { return cuts_; }
    // Slabs dug so far, the current one included.
    int Grounds() const { return grounds_; }
    const RingSet& Rings() const { return ground_->Polygons(); }

private:
    static constexpr int RenewEvery = 50;

    void NewGround() {
        {
            Scene::ConstructionBatch batch(engine_.GetScene());
            ground_ = &CreateGround(engine_.GetScene(), setup_.size, setup_.resolution,
                                    -setup_.size / 2.0f);
        }
        engine_.Step(1.0 / 60.0);
        ++grounds_;
    }

    // Half the slab's area in grid units squared.
    double HalfSlab() const {
        const double unit = static_cast<double>(setup_.resolution);
        return double{setup_.size.x} * setup_.size.y * unit * unit / 2.0;
    }

    float Uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }

    // A small polygon near the finger, its corners in random order (a quadrilateral may cross
    // itself).
    std::vector<Vec2> Corners(int count) {
        std::vector<Vec2> corners;
        for (int i = 0; i < count; ++i) {
            corners.push_back(at_ + Vec2(Uniform(-0.6f, 0.6f), Uniform(-0.6f, 0.6f)));
        }
        return corners;
    }

    std::string Where() const {
        return std::string(setup_.name) + ", cut " + std::to_string(cuts_) + ": ";
    }

    static double MeshArea(const Mesh& mesh) {
        const auto& p = mesh.Positions();
        const auto& i = mesh.Indices();
        double area = 0.0;
        for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
            const Vec3 a = p[i[t]];
            const Vec3 b = p[i[t + 1]];
            const Vec3 c = p[i[t + 2]];
            area += std::fabs((double{b.x} - a.x) * (double{c.y} - a.y) -
                              (double{b.y} - a.y) * (double{c.x} - a.x)) /
                    2.0;
        }
        return area;
    }

    DigSoakSetup setup_;
    std::mt19937 random_;
    Engine engine_;
    PolygonIntersection* ground_ = nullptr;
    Triangulator triangulator_;
    Triangulation triangulation_;
    Vec2 at_{0.0f};
    Vec2 previous_{0.0f};
    float radius_ = 0.1f;
    int sides_ = 3;
    bool bandDue_ = false;
    int cuts_ = 0;
    int grounds_ = 0;
};

}  // namespace tf::testing
