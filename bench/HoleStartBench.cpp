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

namespace tf {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Columns = 50;
constexpr double Spacing = 0.8;

std::string Number(double value) {
    return std::to_string(value);
}

// Hole `index` at its place in the rows, of the kind its place in the cycle gives.
std::string HoleObject(int index) {
    const double x = 0.4 + Spacing * (index % Columns);
    const double y = 0.4 + Spacing * (index / Columns);
    static const char* const shapes[] = {
        R"({"type": "CircleCollider2D", "radius": 0.25})",
        R"({"type": "BoxCollider2D", "size": [0.5, 0.4]})",
        R"({"type": "CapsuleCollider2D", "size": [0.6, 0.3], "direction": "Horizontal"})",
        R"({"type": "PolygonCollider2D", "paths": [[[-0.25, -0.2], [0.25, -0.2], [0, 0.25]]]})"};
    return R"({"name": "Hole)" + std::to_string(index) + R"(", "position": [)" + Number(x) + ", " +
           Number(y) + R"(, 0], "components": [{"type": "Hole"}, )" + shapes[index % 4] + "]}";
}

std::string Level(int holes) {
    std::string children;
    for (int i = 0; i < holes; ++i) {
        children += (i > 0 ? ", " : "") + HoleObject(i);
    }
    return R"({"name": "Level", "children": [
      {"name": "Ground", "position": [-20, -31, 0],
       "components": [
         {"type": "PolygonCollider2D"}, {"type": "MeshFilter"},
         {"type": "PolygonIntersection", "polygonCollider": "Ground", "meshFilter": "Ground",
          "size": [40, 31], "resolution": 100},
         {"type": "MeshCollider3D"}, {"type": "GroundMirror"}, {"type": "GroundNavigation"}],
       "children": [)" +
           children + R"(]},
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
