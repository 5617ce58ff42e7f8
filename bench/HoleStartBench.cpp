// The start of a level with many pre-cut holes: a ground 40 x 31 at 100 grid units per unit,
// with its 3D mirror, its navigation and a rim, and N holes under it in rows 0.8 apart, each a
// circle, a box, a capsule or a polygon of about half a unit in turn, none touching another.
// Each iteration builds the level afresh (untimed) and times its first two frames at 60 per
// second: every hole cuts, the ground rebuilds its mesh and outline, the mirror, rim and
// navigation follow, and the first physics step puts the outline into Box2D.
// Run: hole_start_bench (argument: holes; counters: rings of the ground, its outline paths and
// the navigation builds after the start).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "ground/GroundComponents.h"
#include "ground/GroundNavigation.h"
#include "ground/PolygonIntersection.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Physics2DComponents.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/GroundJson.h"
#include "tests/support/RowHoles.h"

namespace tf {
namespace {

using testing::GroundJson;
using testing::MirroredGround;
using testing::RowHoles;

using Clock = std::chrono::steady_clock;

std::string Level(int holes) {
    return R"({"name": "Level", "children": [)" +
           GroundJson("-20, -31", "40, 31", MirroredGround, RowHoles(holes)) + R"(,
      {"name": "Rim", "components": [{"type": "MeshFilter"}, {"type": "GroundRim"}]}]})";
}

void HoleStart(benchmark::State& state) {
    const int holes = static_cast<int>(state.range(0));
    const std::string text = Level(holes);
    double rings = 0.0;
    double paths = 0.0;
    double navigationBuilds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine;
        ContentLibrary& library = engine.System<ContentLibrary>();
        RegisterPhysics2DComponents(library.Components());
        RegisterPhysics3DComponents(library.Components());
        RegisterRenderComponents(library.Components());
        RegisterGroundComponents(library.Components());
        auto parsed = library.ParseTemplate("levels/holes.json", text);
        if (!parsed) {
            state.SkipWithError(Describe(parsed.Errors()).c_str());
            return;
        }
        auto built = parsed.Value()->Instantiate();
        if (!built) {
            state.SkipWithError(Describe(built.Errors()).c_str());
            return;
        }
        state.ResumeTiming();
        engine.Step(1.0 / 60.0);
        engine.Step(1.0 / 60.0);
        state.PauseTiming();
        SceneObject& ground = *built.Value()->FindChild("Ground");
        const auto& shape = *ground.FindComponent<PolygonIntersection>();
        rings = static_cast<double>(shape.Polygons().size());
        paths = shape.polygonCollider->PathCount();
        navigationBuilds = ground.FindComponent<GroundNavigation>()->Builds();
        engine.GetScene().DestroyEverything();
        state.ResumeTiming();
    }
    state.counters["rings"] = rings;
    state.counters["outline_paths"] = paths;
    state.counters["navigation_builds"] = navigationBuilds;
}
BENCHMARK(HoleStart)
    ->Arg(100)
    ->Arg(300)
    ->Arg(400)
    ->Arg(1900)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
