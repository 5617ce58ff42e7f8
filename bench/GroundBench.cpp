// One drag step through the real ground component, as the gameplay manager digs it, on grounds
// dug by seeded random strokes.
//
// The slab is 28 x 50 world units at 1024 grid units per unit. A stroke is a press and eight
// drag steps; each step moves up to 0.6 units on each axis (reflected at the slab's edges) and
// cuts a circle of radius 1 with 30 sides plus a band of half-width 1 back to the previous
// point, then rebuilds the ground. One walk runs through all benchmarks in order: each digs on
// until its snapshot (6, 25, 50, 100, 200 strokes), then times the drag steps of the next four
// strokes, which the walk keeps. Each step's rebuild is timed whole, and its stages are timed
// again one by one on a copy of the rings cut the same way: the cuts, following the cuts in the
// kept triangulation, the pass that sorts and lists its faces, the filter, the mesh and the
// outline. Following is timed as the update less a second update with nothing to follow, which
// only sorts and lists the faces, on warm caches: following also carries the first pass's cache
// misses and the local flood over the faces the cuts touched.
// Beside them, the full rebuild of the same rings: a fresh triangulation, the filter, the mesh
// and the outline. A second walk on a slab twice as wide and tall (snapshots 400 and 800
// strokes) reaches about 18,000 ring vertices.
// Run: taskset -c N ground_bench (counters: ring vertices at the snapshot, median step and full
// rebuild in ms, shares of the step in %, steps that had to rebuild in full).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bench/DigRings.h"
#include "bench/DigWorkload.h"
#include "ground/PolygonIntersection.h"
#include "platform/core/Engine.h"
#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/RingChange.h"
#include "platform/geometry/RingClipper.h"
#include "platform/geometry/Triangulator.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/CreateGround.h"

namespace tf {
namespace {

using namespace tf::bench;

constexpr int MeasuredStrokes = 4;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

enum Stage { Clip, Follow, Flood, Filter, MeshUpload, Outline, StageCount };

struct StepTimes {
    double step = 0.0;      // both cuts and the whole UpdateShape, ms
    double rebuild = 0.0;   // UpdateShape alone
    double full = 0.0;      // the same rings rebuilt in full: triangulation, filter, mesh, outline
    bool followed = false;  // the ground's triangulation followed the cuts
    std::array<double, StageCount> stages{};
};

// The ground on a real engine, and the random walk digging it.
class DigWalk {
public:
    DigWalk(float width, float height) : digger_(20240611u, width, height) {
        Scene::ConstructionBatch batch(engine_.GetScene());
        ground_ = &testing::CreateGround(engine_.GetScene(), Vec2(width, height), Resolution);
        spareOutline_ = &engine_.GetScene().CreateObject("Spare").AddComponent<PolygonCollider2D>();
    }

    void Prepare() {
        if (!started_) {
            engine_.Step(1.0 / 60.0);
            copy_ = ground_->Polygons();
            kept_.Triangulate(copy_, keptResult_);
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
        CutCopy(DigCircle({at_.x, at_.y}));
        kept_.Update(copy_, change_, keptResult_);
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
        times.followed = ground_->LastRebuild() == Triangulator::Rebuild::None;
        if (timeStages) {
            TimeStages(next, times);
        } else {
            CutCopy(DigCircle({next.x, next.y}));
            CutCopy(DigBand({next.x, next.y}, {at_.x, at_.y}));
            kept_.Update(copy_, change_, keptResult_);
        }
        at_ = next;
        return times;
    }

    void Stroke() {
        Press();
        for (int i = 0; i < StepsPerStroke; ++i) {
            Drag(false);
        }
    }

private:
    void CutCopy(const Ring& hole) { clipper_.Difference(copy_, hole, copy_, &change_); }

    // The step's stages again, each on its own, on the copy of the rings with the same platform
    // parts the ground uses; then the full rebuild of the same rings.
    void TimeStages(Vec2 next, StepTimes& times) {
        auto start = Clock::now();
        CutCopy(DigCircle({next.x, next.y}));
        CutCopy(DigBand({next.x, next.y}, {at_.x, at_.y}));
        times.stages[Clip] = Since(start);
        if (copy_ != ground_->Polygons()) {
            std::fprintf(stderr, "the copy of the rings went its own way\n");
            std::abort();
        }
        start = Clock::now();
        kept_.Update(copy_, change_, keptResult_);
        const double update = Since(start);
        // With nothing changed, the faces are only sorted and listed.
        start = Clock::now();
        kept_.Update(copy_, change_, keptResult_);
        times.stages[Flood] = Since(start);
        times.stages[Follow] = std::max(0.0, update - times.stages[Flood]);

        start = Clock::now();
        filter_.Filter(copy_, keptResult_, kept_triangles_);
        times.stages[Filter] = Since(start);
        const float inv = 1.0f / static_cast<float>(Resolution);
        start = Clock::now();
        UploadMesh(keptResult_, inv);
        times.stages[MeshUpload] = Since(start);
        start = Clock::now();
        RebuildOutline(inv);
        times.stages[Outline] = Since(start);

        start = Clock::now();
        fresh_.Triangulate(copy_, freshResult_);
        filter_.Filter(copy_, freshResult_, kept_triangles_);
        UploadMesh(freshResult_, inv);
        RebuildOutline(inv);
        times.full = Since(start);
    }

    void RebuildOutline(float inv) {
        const RingSet& rings = copy_;
        spareOutline_->SetEnabled(false);
        spareOutline_->SetPathCount(static_cast<int>(rings.size()));
        for (std::size_t i = 0; i < rings.size(); ++i) {
            points_.clear();
            for (const GridPoint& p : rings[i]) {
                points_.emplace_back(static_cast<float>(p.X) * inv, static_cast<float>(p.Y) * inv);
            }
            spareOutline_->SetPath(static_cast<int>(i), points_);
        }
        spareOutline_->SetEnabled(true);
    }

    void UploadMesh(const Triangulation& triangulation, float inv) {
        std::vector<Vec3> positions;
        positions.reserve(triangulation.vertices.size());
        for (const Triangulation::Vertex& v : triangulation.vertices) {
            positions.emplace_back(static_cast<float>(v.x) * inv, static_cast<float>(v.y) * inv,
                                   0.0f);
        }
        std::vector<Vec3> normals(positions.size(), Vec3(0.0f, 0.0f, -1.0f));
        std::vector<std::uint16_t> indices;
        indices.reserve(kept_triangles_.size() * 3);
        for (const Triangulation::Triangle& t : kept_triangles_) {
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
    RingSet copy_;
    RingClipper clipper_;
    RingChange change_;
    Triangulator kept_;
    Triangulation keptResult_;
    Triangulator fresh_;
    Triangulation freshResult_;
    EvenOddFilter filter_;
    std::vector<Triangulation::Triangle> kept_triangles_;
    Mesh mesh_;
};

// The game's slab, and one twice as wide and tall.
DigWalk& Walk(int slab) {
    static DigWalk game(SlabWidth, SlabHeight);
    static DigWalk large(2.0f * SlabWidth, 2.0f * SlabHeight);
    return slab == 0 ? game : large;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BM_DragStep(benchmark::State& state) {
    DigWalk& walk = Walk(static_cast<int>(state.range(0)));
    walk.Prepare();
    const auto snapshot = static_cast<int>(state.range(1));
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
    std::vector<double> fulls;
    std::array<std::vector<double>, StageCount> stages;
    for (const StepTimes& s : samples) {
        steps.push_back(s.step);
        rebuilds.push_back(s.rebuild);
        fulls.push_back(s.full + s.stages[Clip]);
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
    state.counters["full_step_ms"] = Median(fulls);
    const char* const names[StageCount] = {"clip_%",   "follow_%", "flood_%",
                                           "filter_%", "mesh_%",   "outline_%"};
    for (std::size_t i = 0; i < StageCount; ++i) {
        state.counters[names[i]] = 100.0 * medians[i] / total;
    }
    state.counters["full_rebuilds"] = static_cast<double>(std::count_if(
        samples.begin(), samples.end(), [](const StepTimes& s) { return !s.followed; }));
}

BENCHMARK(BM_DragStep)
    ->ArgNames({"large", "strokes"})
    ->Args({0, 6})
    ->Args({0, 25})
    ->Args({0, 50})
    ->Args({0, 100})
    ->Args({0, 200})
    ->Args({1, 400})
    ->Args({1, 800})
    ->Iterations(MeasuredStrokes* StepsPerStroke)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
