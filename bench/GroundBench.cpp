// One drag step through the real ground component, as the gameplay manager digs it, on grounds
// dug by seeded random strokes.
//
// The slab is 28 x 50 world units at 1024 grid units per unit. A stroke is a press and eight
// drag steps; each step moves up to 0.6 units on each axis (reflected at the slab's edges) and
// cuts a circle of radius 1 with 30 sides plus a band of half-width 1 back to the previous
// point, then rebuilds the ground. One walk runs through all benchmarks in order: each digs on
// until its snapshot (6, 25, 50, 100, 200 strokes), then times the drag steps of the next four
// strokes, which the walk keeps. Each step's rebuild is timed whole, and its stages are timed
// again one by one on the same rings: outline, triangulation, filter and mesh.
// Run: ground_bench (counters: ring vertices at the snapshot, median step in ms, shares in %).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/DigWorkload.h"
#include "ground/PolygonIntersection.h"
#include "platform/core/Engine.h"
#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/Triangulator.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace tf {
namespace {

using namespace tf::bench;

constexpr int MeasuredStrokes = 4;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

enum Stage { Clip, Outline, Triangulate, Filter, MeshUpload, StageCount };

struct StepTimes {
    double step = 0.0;     // both cuts and the whole UpdateShape, ms
    double rebuild = 0.0;  // UpdateShape alone
    std::array<double, StageCount> stages{};
};

// The ground on a real engine, and the random walk digging it.
class DigWalk {
public:
    DigWalk() : digger_(20240611u) {
        Scene::ConstructionBatch batch(engine_.GetScene());
        SceneObject& object = engine_.GetScene().CreateObject("Ground");
        auto& collider = object.AddComponent<PolygonCollider2D>();
        auto& filter = object.AddComponent<MeshFilter>();
        ground_ = &object.AddComponent<PolygonIntersection>();
        ground_->polygonCollider = collider;
        ground_->meshFilter = filter;
        ground_->size = Vec2(SlabWidth, SlabHeight);
        ground_->resolution = Resolution;
        spareOutline_ = &engine_.GetScene().CreateObject("Spare").AddComponent<PolygonCollider2D>();
    }

    void Prepare() {
        if (!started_) {
            engine_.Step(1.0 / 60.0);
            started_ = true;
        }
    }
    int Strokes() const { return strokes_; }
    std::size_t RingVertices() const {
        std::size_t count = 0;
        for (const Ring& ring : ground_->Polygons()) {
            count += ring.size();
        }
        return count;
    }

    void Press() {
        const DigPoint press = digger_.Press();
        at_ = Vec2(press.x, press.y);
        ground_->AddCircleHole(at_, DigRadius, DigSides);
        ground_->UpdateShape();
        ++strokes_;
    }

    StepTimes Drag(bool timeStages) {
        const DigPoint drag = digger_.Drag({at_.x, at_.y});
        const Vec2 next(drag.x, drag.y);
        StepTimes times;
        const auto start = Clock::now();
        ground_->AddCircleHole(next, DigRadius, DigSides);
        ground_->AddLineHole(next, at_, DigRadius);
        times.stages[Clip] = Since(start);
        const auto rebuild = Clock::now();
        ground_->UpdateShape();
        times.rebuild = Since(rebuild);
        times.step = Since(start);
        at_ = next;
        if (timeStages) {
            TimeStages(times);
        }
        return times;
    }

    void Stroke() {
        Press();
        for (int i = 0; i < StepsPerStroke; ++i) {
            Drag(false);
        }
    }

private:
    // The rebuild's stages again, each on its own, with the same platform parts the ground uses.
    void TimeStages(StepTimes& times) {
        const RingSet& rings = ground_->Polygons();
        auto start = Clock::now();
        spareOutline_->SetEnabled(false);
        spareOutline_->SetPathCount(static_cast<int>(rings.size()));
        const float inv = 1.0f / static_cast<float>(Resolution);
        for (std::size_t i = 0; i < rings.size(); ++i) {
            points_.clear();
            for (const GridPoint& p : rings[i]) {
                points_.emplace_back(static_cast<float>(p.X) * inv, static_cast<float>(p.Y) * inv);
            }
            spareOutline_->SetPath(static_cast<int>(i), points_);
        }
        spareOutline_->SetEnabled(true);
        times.stages[Outline] = Since(start);

        start = Clock::now();
        triangulator_.Triangulate(rings, triangulation_);
        times.stages[Triangulate] = Since(start);

        start = Clock::now();
        filter_.Filter(rings, triangulation_, kept_);
        times.stages[Filter] = Since(start);

        start = Clock::now();
        UploadMesh(inv);
        times.stages[MeshUpload] = Since(start);
    }

    void UploadMesh(float inv) {
        std::vector<Vec3> positions;
        positions.reserve(triangulation_.vertices.size());
        for (const Triangulation::Vertex& v : triangulation_.vertices) {
            positions.emplace_back(static_cast<float>(v.x) * inv, static_cast<float>(v.y) * inv,
                                   0.0f);
        }
        std::vector<Vec3> normals(positions.size(), Vec3(0.0f, 0.0f, -1.0f));
        std::vector<std::uint16_t> indices;
        indices.reserve(kept_.size() * 3);
        for (const Triangulation::Triangle& t : kept_) {
            indices.insert(indices.end(),
                           {static_cast<std::uint16_t>(t[2]), static_cast<std::uint16_t>(t[1]),
                            static_cast<std::uint16_t>(t[0])});
        }
        mesh_.Clear();
        mesh_.SetSubMesh(0, Mesh::SubMesh{});
        std::vector<Vec3> uvs = positions;
        mesh_.SetPositions(std::move(positions));
        mesh_.SetUVs(std::move(uvs));
        mesh_.SetNormals(std::move(normals));
        mesh_.SetIndices(std::move(indices), 0);
    }

    Engine engine_;
    PolygonIntersection* ground_ = nullptr;
    PolygonCollider2D* spareOutline_ = nullptr;
    Digger digger_;
    Vec2 at_{0.0f};
    int strokes_ = 0;
    bool started_ = false;
    std::vector<Vec2> points_;
    Triangulator triangulator_;
    Triangulation triangulation_;
    EvenOddFilter filter_;
    std::vector<Triangulation::Triangle> kept_;
    Mesh mesh_;
};

DigWalk& Walk() {
    static DigWalk walk;
    return walk;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BM_DragStep(benchmark::State& state) {
    DigWalk& walk = Walk();
    walk.Prepare();
    const auto snapshot = static_cast<int>(state.range(0));
    while (walk.Strokes() < snapshot) {
        walk.Stroke();
    }
    const auto ringVertices = static_cast<double>(walk.RingVertices());
    std::vector<StepTimes> samples;
    for (auto _ : state) {
        if (samples.size() % StepsPerStroke == 0) {
            walk.Press();
        }
        const StepTimes times = walk.Drag(true);
        state.SetIterationTime(times.step / 1000.0);
        samples.push_back(times);
    }
    std::vector<double> steps;
    std::vector<double> rebuilds;
    std::array<std::vector<double>, StageCount> stages;
    for (const StepTimes& s : samples) {
        steps.push_back(s.step);
        rebuilds.push_back(s.rebuild);
        for (int i = 0; i < StageCount; ++i) {
            stages[static_cast<std::size_t>(i)].push_back(s.stages[static_cast<std::size_t>(i)]);
        }
    }
    std::array<double, StageCount> medians{};
    double total = 0.0;
    for (std::size_t i = 0; i < StageCount; ++i) {
        medians[i] = Median(stages[i]);
        total += medians[i];
    }
    state.counters["ring_vertices"] = ringVertices;
    state.counters["step_ms"] = Median(steps);
    state.counters["rebuild_ms"] = Median(rebuilds);
    const char* const names[StageCount] = {"clip_%", "outline_%", "triangulate_%", "filter_%",
                                           "mesh_%"};
    for (std::size_t i = 0; i < StageCount; ++i) {
        state.counters[names[i]] = 100.0 * medians[i] / total;
    }
}

BENCHMARK(BM_DragStep)
    ->ArgName("strokes")
    ->Arg(6)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(MeasuredStrokes* StepsPerStroke)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
