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
#include <vector>

#include "bench/MirroredDig.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationBuilder.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationMesh.h"

namespace tf {
namespace {

using namespace tf::bench;

// The drag step's new shape and mirror, untimed; then the navigation cut, timed.
double TimedRebuild(MirroredDig& dig) {
    dig.Ground().UpdateShape();
    dig.Mirror().Refresh();
    const auto start = Clock::now();
    dig.Navigation()->Rebuild();
    return MillisecondsSince(start);
}

void NavigationRebuild(benchmark::State& state) {
    MirroredDig dig(MirroredDig::Navigation::On);
    dig.Start();
    dig.DigStrokes(static_cast<int>(state.range(0)));
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        dig.Press();
        for (int step = 0; step < 12; ++step) {
            dig.Drag();
            times.push_back(TimedRebuild(dig));
        }
    }
    const NavigationMesh* mesh = dig.GetEngine().System<NavigationCrowd>().Mesh().get();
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
    crowd.SetMesh(NavigationBuilder(NavigationSettings{}).Build(floor, triangles).Value());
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
            times.push_back(MillisecondsSince(start));
        }
    }
    state.counters["median_ms"] = Median(times);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
}
BENCHMARK(CrowdUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
