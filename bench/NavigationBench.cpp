// The ground's navigation mesh and the crowd walking it.
//
// NavigationRebuild: the digging workload of the ground benchmark (a 28 x 50 slab at 1024 grid
// units per unit, seeded strokes of a press and eight drag steps cutting circles of radius 1
// with 30 sides and bands back to the previous point), with its 3D mirror 2 deep. It digs until
// its snapshot (25, 50, 100 strokes), then for each of the next 12 drag steps rebuilds the
// mirror (not timed) and times the navigation mesh cut from it: the mirror's points into the
// world, Recast's voxels, regions and polygons, the drop links, Detour's mesh and the crowd
// seated on it. The digging itself is not timed.
//
// CrowdUpdate: 10 agents on a floor 20 x 2, each walking to the far end and back; times the
// crowd's advance by one 60 fps frame.
// Run: navigation_bench (counters: median and worst ms, drop links, polygons).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/DigWorkload.h"
#include "ground/GroundMirror.h"
#include "ground/GroundNavigation.h"
#include "ground/PolygonIntersection.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationBuilder.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationMesh.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/render/MeshFilter.h"

namespace tf {
namespace {

using namespace tf::bench;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

class NavigableDig {
public:
    NavigableDig() : digger_(20240611u) {
        Scene::ConstructionBatch batch(engine_.GetScene());
        SceneObject& object = engine_.GetScene().CreateObject("Ground");
        auto& outline = object.AddComponent<PolygonCollider2D>();
        auto& filter = object.AddComponent<MeshFilter>();
        ground_ = &object.AddComponent<PolygonIntersection>();
        ground_->polygonCollider = outline;
        ground_->meshFilter = filter;
        ground_->size = Vec2(SlabWidth, SlabHeight);
        ground_->resolution = Resolution;
        object.AddComponent<MeshCollider3D>();
        mirror_ = &object.AddComponent<GroundMirror>();
        navigation_ = &object.AddComponent<GroundNavigation>();
    }

    Engine& GetEngine() { return engine_; }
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
        ground_->AddLineHole(next, at_, DigRadius);
        at_ = next;
    }
    void DigStrokes(int strokes) {
        for (int i = 0; i < strokes; ++i) {
            Press();
            for (int k = 0; k < StepsPerStroke; ++k) {
                Drag();
            }
        }
        ground_->UpdateShape();
    }
    // The drag step's new shape and mirror, untimed; then the navigation cut, timed.
    double TimedRebuild() {
        ground_->UpdateShape();
        mirror_->Refresh();
        const auto start = Clock::now();
        navigation_->Rebuild();
        return Since(start);
    }
    const NavigationMesh* Mesh() { return engine_.System<NavigationCrowd>().Mesh().get(); }

private:
    Engine engine_;
    Digger digger_;
    PolygonIntersection* ground_ = nullptr;
    GroundMirror* mirror_ = nullptr;
    GroundNavigation* navigation_ = nullptr;
    Vec2 at_{0.0f};
};

void NavigationRebuild(benchmark::State& state) {
    NavigableDig dig;
    dig.Start();
    dig.DigStrokes(static_cast<int>(state.range(0)));
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        dig.Press();
        for (int step = 0; step < 12; ++step) {
            dig.Drag();
            times.push_back(dig.TimedRebuild());
        }
    }
    const NavigationMesh* mesh = dig.Mesh();
    state.counters["median_ms"] = Median(times);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["polygons"] = mesh ? mesh->PolygonCount() : 0;
    state.counters["drop_links"] = mesh ? mesh->DropLinkCount() : 0;
}
BENCHMARK(NavigationRebuild)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void CrowdUpdate(benchmark::State& state) {
    Engine engine;
    NavigationCrowd& crowd = engine.System<NavigationCrowd>();
    const std::vector<Vec3> floor{Vec3(-10, 0, -1), Vec3(-10, 0, 1), Vec3(10, 0, 1),
                                  Vec3(10, 0, -1)};
    const std::vector<std::int32_t> triangles{0, 1, 2, 0, 2, 3};
    crowd.SetMesh(NavigationBuilder(NavigationSettings{}).Build(floor, triangles).mesh);
    std::vector<NavigationAgent*> agents;
    {
        Scene::ConstructionBatch batch(engine.GetScene());
        for (int i = 0; i < 10; ++i) {
            SceneObject& object = engine.GetScene().CreateObject("Walker");
            object.GetTransform().SetPosition(Vec3(-9.0f + 1.5f * static_cast<float>(i), 0, 0));
            agents.push_back(&object.AddComponent<NavigationAgent>());
        }
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        agents[i]->RequestPath(Vec3(i % 2 == 0 ? 9.0f : -9.0f, 0.0f, 0.0f));
    }
    std::vector<double> times;
    for (auto _ : state) {
        for (int frame = 0; frame < 600; ++frame) {
            const auto start = Clock::now();
            crowd.Advance(1.0f / 60.0f);
            times.push_back(Since(start));
        }
    }
    state.counters["median_ms"] = Median(times);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
}
BENCHMARK(CrowdUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
