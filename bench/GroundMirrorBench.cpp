// The ground's 3D mirror and a 3D world standing on it.
//
// MirrorRebuild: the digging workload of the ground benchmark (a 28 x 50 slab at 1024 grid
// units per unit, seeded strokes of a press and eight drag steps cutting circles of radius 1
// with 30 sides and bands back to the previous point). It digs until its snapshot (25, 50, 100
// strokes), then times, for each drag step of the next four strokes, the mirror's rebuild: the
// walls built from the rings, handed to the mesh collider and made into Bullet's tree by the
// world's next sync. The digging itself is not timed.
//
// SpheresOnTheMirror: 300 balls of radius 0.3 dropped in rows onto the mirror of a ground dug
// by 25 strokes; times the 3D world's physics step alone, over the first 5 s (the fall, the
// landings and the piling up) and over the 2 s after.
// Run: ground_mirror_bench (counters: ring vertices, median and worst ms, share of a 60 fps
// frame in %).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "bench/MirroredDig.h"
#include "platform/core/Engine.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/SphereCollider3D.h"

namespace tf {
namespace {

using namespace tf::bench;

constexpr double FrameMs = 1000.0 / 60.0;

std::size_t RingVertices(MirroredDig& dig) {
    std::size_t count = 0;
    for (const Ring& ring : dig.Ground().Polygons()) {
        count += ring.size();
    }
    return count;
}

// The mirror's walls (their time added to `wallsMs`) and the world's tree over them.
void RebuildMirror(MirroredDig& dig, double& wallsMs) {
    const auto t0 = Clock::now();
    dig.Mirror().Refresh();
    wallsMs += MillisecondsSince(t0);
    std::array<RaycastHit3D, 1> hit;
    // A query syncs the world, which builds the new mesh's tree.
    dig.GetEngine().System<PhysicsWorld3D>().RayCast(Vec3(-1.0f), Vec3(0, -1, 0), 0.1f, ~0u,
                                                     QueryTriggers3D::UseGlobal, hit);
}

void MirrorRebuild(benchmark::State& state) {
    MirroredDig dig;
    dig.Start();
    dig.DigStrokes(static_cast<int>(state.range(0)));
    double wallsMs = 0.0;
    RebuildMirror(dig, wallsMs);
    const std::size_t vertices = RingVertices(dig);
    wallsMs = 0.0;
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (int stroke = 0; stroke < 4; ++stroke) {
            dig.Press();
            for (int step = 0; step < StepsPerStroke; ++step) {
                dig.Drag();
                const auto start = Clock::now();
                RebuildMirror(dig, wallsMs);
                times.push_back(MillisecondsSince(start));
            }
        }
    }
    state.counters["ring_vertices"] = static_cast<double>(vertices);
    state.counters["walls_ms"] = wallsMs / 32.0;
    state.counters["median_ms"] = Median(times);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
}
BENCHMARK(MirrorRebuild)->Arg(25)->Arg(50)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

void SpheresOnTheMirror(benchmark::State& state) {
    MirroredDig dig;
    dig.Start();
    dig.DigStrokes(25);
    double wallsMs = 0.0;
    RebuildMirror(dig, wallsMs);
    Engine& engine = dig.GetEngine();
    {
        Scene::ConstructionBatch batch(engine.GetScene());
        for (int i = 0; i < 300; ++i) {
            SceneObject& ball = engine.GetScene().CreateObject("Ball");
            const float x = 1.0f + 0.9f * static_cast<float>(i % 30);
            const float y = SlabHeight + 1.0f + 0.9f * static_cast<float>(i / 30);
            ball.GetTransform().SetPosition(Vec3(x, y, 0.0f));
            ball.AddComponent<RigidBody3D>();
            ball.AddComponent<SphereCollider3D>().SetRadius(0.3f);
        }
    }
    engine.Step(0.0);
    PhysicsWorld3D& world = engine.System<PhysicsWorld3D>();
    std::vector<double> falling;
    std::vector<double> resting;
    for (auto _ : state) {
        for (int step = 0; step < 350; ++step) {
            const auto start = Clock::now();
            world.PhysicsStep(0.02f);
            (step < 250 ? falling : resting).push_back(MillisecondsSince(start));
        }
    }
    state.counters["falling_median_ms"] = Median(falling);
    state.counters["falling_worst_ms"] = *std::max_element(falling.begin(), falling.end());
    state.counters["resting_median_ms"] = Median(resting);
    state.counters["falling_frame_share_pct"] = Median(falling) / FrameMs * 100.0;
}
BENCHMARK(SpheresOnTheMirror)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
