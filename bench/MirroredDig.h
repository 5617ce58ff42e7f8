#pragma once

// The ground benchmark's digging workload on a real engine: the slab with its 3D mirror (and,
// asked for, its navigation), dug by the seeded strokes of DigWorkload.h.
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/DigWorkload.h"
#include "ground/GroundMirror.h"
#include "ground/GroundNavigation.h"
#include "ground/PolygonIntersection.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/CreateGround.h"

namespace tf::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The upper middle of an even count.
inline double Median(std::vector<double> values) {
    // Sorts its own copy, so the caller's order survives; an empty list gives 0.
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

class MirroredDig {
public:
    enum class Navigation { Off, On };

    explicit MirroredDig(Navigation navigation = Navigation::Off) : digger_(20240611u) {
        Scene::ConstructionBatch batch(engine_.GetScene());
        ground_ =
            &testing::CreateGround(engine_.GetScene(), Vec2(SlabWidth, SlabHeight), Resolution);
        SceneObject& object = ground_->Object();
        object.AddComponent<MeshCollider3D>();
        mirror_ = &object.AddComponent<GroundMirror>();
        if (navigation == Navigation::On) {
            navigation_ = &object.AddComponent<GroundNavigation>();
        }
    }

    Engine& GetEngine() { return engine_; }
    PolygonIntersection& Ground() { return *ground_; }
    GroundMirror& Mirror() { return *mirror_; }
    // Null unless asked for.
    GroundNavigation* Navigation() { return navigation_; }
    void Start() { engine_.Step(1.0 / 60.0); }

    void Press() {
        const DigPoint press = digger_.Press();
        at_ = Vec2(press.x, press.y);
        ground_->AddCircleHole(at_, DigRadius, DigSides);
    }
    void Drag() {
        const DigPoint drag = digger_.Drag({at_.x, at_.y});
        const Vec2 next(drag.x, drag.y);
        ground_->AddCircleHole(next, DigRadius, DigSides);
        // Joins the new circle to the previous one. It needs the old `at_`, so it comes before the
        // assignment below.
        ground_->AddLineHole(next, at_, DigRadius);
        at_ = next;
    }
    void Stroke() {
        Press();
        for (int i = 0; i < StepsPerStroke; ++i) {
            Drag();
        }
    }
    // The strokes and the ground's new shape; the mirror is left to the caller.
    void DigStrokes(int strokes) {
        for (int i = 0; i < strokes; ++i) {
            Stroke();
        }
        ground_->UpdateShape();
    }

private:
    Engine engine_;
    Digger digger_;
    // Not owned: these point to components of the object in the engine's scene.
    PolygonIntersection* ground_ = nullptr;
    GroundMirror* mirror_ = nullptr;
    GroundNavigation* navigation_ = nullptr;
    // The last cut point. Press sets it, so a stroke starts with Press; a Drag before that would
    // cut a band from the origin.
    Vec2 at_{0.0f};
};

}  // namespace tf::bench
