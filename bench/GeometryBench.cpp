// One drag step of digging, stage by stage, on grounds dug by seeded random strokes.
//
// The slab is 28 x 50 world units at 1024 grid units per unit. A stroke is a press and eight drag
// steps; each step moves up to 0.6 units on each axis (reflected at the slab's edges) and cuts a
// circle of radius 1 with 30 sides plus a band of half-width 1 back to the previous point.
// Snapshots after 6, 25, 50, 100 and 200 strokes; each benchmark cycles through 16 drag steps
// that continue fresh strokes on its snapshot. Run: geometry_bench --benchmark_repetitions=10
// --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "bench/DigRings.h"
#include "bench/DigWorkload.h"
#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/RingClipper.h"
#include "platform/geometry/Triangulator.h"

namespace tf {
namespace {

using namespace tf::bench;

// Sixteen gives four samples for each of the four stroke lengths that i % 4 picks below, so short
// and long strokes weigh the same in a cycle.
constexpr int SamplesPerSnapshot = 16;

using Float2 = DigPoint;

// One drag step's cuts and every intermediate result, so each stage can run alone.
struct Sample {
    // The snapshot's ground with the fresh stroke already cut up to the point where this step
    // starts.
    RingSet before;
    Ring circle;
    Ring band;
    // Input of the band cut, kept so that the band can be timed without the circle.
    RingSet afterCircle;
    // Input of the triangulation and, together with its result, of the filter.
    RingSet afterBoth;
    Triangulation triangulation;
};

struct Snapshot {
    RingSet rings;
    // Counted on the snapshot itself, before a sample's own stroke adds vertices.
    std::size_t ringVertices = 0;
    std::vector<Sample> samples;
};

std::size_t CountPoints(const RingSet& rings) {
    std::size_t count = 0;
    for (const Ring& ring : rings) {
        count += ring.size();
    }
    return count;
}

const std::map<int, Snapshot>& Snapshots() {
    static const std::map<int, Snapshot> snapshots = [] {
        constexpr std::array<int, 5> strokeCounts{6, 25, 50, 100, 200};
        std::map<int, Snapshot> result;
        RingClipper clipper;
        Triangulator triangulator;
        Digger digger(20240611);
        const auto w = static_cast<std::int64_t>(SlabWidth * Resolution);
        const auto h = static_cast<std::int64_t>(SlabHeight * Resolution);
        RingSet ground{{{0, 0}, {0, h}, {w, h}, {w, 0}}};
        for (int stroke = 1; stroke <= strokeCounts.back(); ++stroke) {
            Float2 point = digger.Press();
            clipper.Difference(ground, DigCircle(point), ground);
            for (int step = 0; step < StepsPerStroke; ++step) {
                const Float2 next = digger.Drag(point);
                clipper.Difference(ground, DigCircle(next), ground);
                clipper.Difference(ground, DigBand(next, point), ground);
                point = next;
            }
            if (std::find(strokeCounts.begin(), strokeCounts.end(), stroke) == strokeCounts.end()) {
                continue;
            }
            Snapshot& snapshot = result[stroke];
            snapshot.rings = ground;
            snapshot.ringVertices = CountPoints(ground);
            // A drag step that extends a fresh stroke by one to four steps, as a finger would,
            // drawn from its own random stream.
            Digger sampler(static_cast<std::uint32_t>(stroke));
            for (int i = 0; i < SamplesPerSnapshot; ++i) {
                RingSet before = ground;
                Float2 from = sampler.Press();
                clipper.Difference(before, DigCircle(from), before);
                for (int step = 0; step < i % 4; ++step) {
                    const Float2 next = sampler.Drag(from);
                    clipper.Difference(before, DigCircle(next), before);
                    clipper.Difference(before, DigBand(next, from), before);
                    from = next;
                }
                const Float2 to = sampler.Drag(from);
                Sample sample{std::move(before), DigCircle(to), DigBand(to, from), {}, {}, {}};
                clipper.Difference(sample.before, sample.circle, sample.afterCircle);
                clipper.Difference(sample.afterCircle, sample.band, sample.afterBoth);
                triangulator.Triangulate(sample.afterBoth, sample.triangulation);
                snapshot.samples.push_back(std::move(sample));
            }
        }
        return result;
    }();
    return snapshots;
}

// Fetches the snapshot for the benchmark's argument and reports its size. at() throws for a stroke
// count that was never built. The triangle counter comes from the first sample and counts
// triangles before the filter.
const Snapshot& SnapshotFor(benchmark::State& state) {
    const Snapshot& snapshot = Snapshots().at(static_cast<int>(state.range(0)));
    state.counters["ringVertices"] = static_cast<double>(snapshot.ringVertices);
    state.counters["triangles"] =
        static_cast<double>(snapshot.samples.front().triangulation.triangles.size());
    return snapshot;
}

// What the ground does with the result besides this module: outline paths and mesh arrays in
// local units, made afresh as the ground makes them.
void BuildMeshAndOutline(const RingSet& rings, const Triangulation& triangulation,
                         const std::vector<Triangulation::Triangle>& kept,
                         std::vector<std::vector<std::array<float, 2>>>& outline) {
    const float inv = 1.0f / static_cast<float>(Resolution);
    // The outline belongs to the caller, and clearing its paths keeps their capacity, so repeated
    // calls allocate less here. The mesh arrays below are new on each call.
    outline.resize(rings.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        outline[r].clear();
        for (const GridPoint p : rings[r]) {
            outline[r].push_back({static_cast<float>(p.X) * inv, static_cast<float>(p.Y) * inv});
        }
    }
    std::vector<std::array<float, 3>> positions;
    // Every vertex of the triangulation gets a position and a normal, even if no kept triangle
    // uses it, so the triangle indices stay valid without renumbering.
    std::vector<std::array<float, 3>> normals(triangulation.vertices.size(), {0.0f, 0.0f, -1.0f});
    std::vector<std::uint16_t> indices;
    for (const Triangulation::Vertex& v : triangulation.vertices) {
        positions.push_back({static_cast<float>(v.x) * inv, static_cast<float>(v.y) * inv, 0.0f});
    }
    const std::vector<std::array<float, 3>> uvs = positions;
    for (const Triangulation::Triangle& t : kept) {
        // Corners are written in reverse, which flips the winding: (4, 7, 9) becomes 9, 7, 4.
        // Indices are 16 bits wide, so this holds for at most 65,536 vertices.
        indices.push_back(static_cast<std::uint16_t>(t[2]));
        indices.push_back(static_cast<std::uint16_t>(t[1]));
        indices.push_back(static_cast<std::uint16_t>(t[0]));
    }
    // Without these calls the compiler could drop the arrays, since nothing reads them afterwards.
    benchmark::DoNotOptimize(normals.data());
    benchmark::DoNotOptimize(indices.data());
    benchmark::DoNotOptimize(uvs.data());
}

// Runs one stage on the snapshot's samples in turn, one sample an iteration.
template <typename Stage>
void TimeStage(benchmark::State& state, Stage stage) {
    const Snapshot& snapshot = SnapshotFor(state);
    std::size_t i = 0;
    for (auto _ : state) {
        stage(snapshot.samples[i++ % snapshot.samples.size()]);
    }
}

void BM_DragStep(benchmark::State& state) {
    RingClipper clipper;
    Triangulator triangulator;
    EvenOddFilter filter;
    RingSet afterCircle;
    RingSet afterBoth;
    Triangulation triangulation;
    std::vector<Triangulation::Triangle> kept;
    std::vector<std::vector<std::array<float, 2>>> outline;
    TimeStage(state, [&](const Sample& sample) {
        clipper.Difference(sample.before, sample.circle, afterCircle);
        clipper.Difference(afterCircle, sample.band, afterBoth);
        triangulator.Triangulate(afterBoth, triangulation);
        filter.Filter(afterBoth, triangulation, kept);
        BuildMeshAndOutline(afterBoth, triangulation, kept, outline);
        benchmark::DoNotOptimize(kept.data());
    });
}

// One cut alone: the sample's `hole` out of its `rings`.
void TimeCut(benchmark::State& state, RingSet Sample::*rings, Ring Sample::*hole) {
    RingClipper clipper;
    RingSet result;
    TimeStage(state, [&](const Sample& sample) {
        clipper.Difference(sample.*rings, sample.*hole, result);
        benchmark::DoNotOptimize(result.data());
    });
}

void BM_CircleCut(benchmark::State& state) {
    TimeCut(state, &Sample::before, &Sample::circle);
}

void BM_BandCut(benchmark::State& state) {
    TimeCut(state, &Sample::afterCircle, &Sample::band);
}

void BM_Triangulate(benchmark::State& state) {
    Triangulator triangulator;
    Triangulation result;
    TimeStage(state, [&](const Sample& sample) {
        triangulator.Triangulate(sample.afterBoth, result);
        benchmark::DoNotOptimize(result.triangles.data());
    });
}

void BM_Filter(benchmark::State& state) {
    EvenOddFilter filter;
    std::vector<Triangulation::Triangle> kept;
    TimeStage(state, [&](const Sample& sample) {
        filter.Filter(sample.afterBoth, sample.triangulation, kept);
        benchmark::DoNotOptimize(kept.data());
    });
}

// The rule as first written: every ring tested for every triangle. For comparison only.
void BM_NaiveFilter(benchmark::State& state) {
    RingClipper clipper;
    std::vector<Triangulation::Triangle> kept;
    TimeStage(state, [&](const Sample& sample) {
        kept.clear();
        for (const Triangulation::Triangle& t : sample.triangulation.triangles) {
            const GridPoint centroid = EvenOddFilter::Centroid(sample.triangulation, t);
            int inside = 0;
            for (const Ring& ring : sample.afterBoth) {
                inside += clipper.Side(centroid, ring) == RingSide::Inside ? 1 : 0;
            }
            if (inside % 2 == 1) {
                kept.push_back(t);
            }
        }
        benchmark::DoNotOptimize(kept.data());
    });
}

void BM_MeshAndOutline(benchmark::State& state) {
    const Snapshot& snapshot = SnapshotFor(state);
    EvenOddFilter filter;
    // Filtered before the timed loop, one list per sample under the same index, so that only
    // building the arrays is measured.
    std::vector<std::vector<Triangulation::Triangle>> kept(snapshot.samples.size());
    for (std::size_t s = 0; s < snapshot.samples.size(); ++s) {
        filter.Filter(snapshot.samples[s].afterBoth, snapshot.samples[s].triangulation, kept[s]);
    }
    std::vector<std::vector<std::array<float, 2>>> outline;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t s = i++ % snapshot.samples.size();
        BuildMeshAndOutline(snapshot.samples[s].afterBoth, snapshot.samples[s].triangulation,
                            kept[s], outline);
    }
}

// An overload of the snapshot getter above; the function type that Apply expects selects this one.
// Its counts must match strokeCounts, or the lookup in SnapshotFor throws.
void Snapshots(benchmark::internal::Benchmark* benchmark) {
    for (const int strokes : {6, 25, 50, 100, 200}) {
        benchmark->Arg(strokes);
    }
    benchmark->ArgName("strokes")->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_DragStep)->Apply(Snapshots);
BENCHMARK(BM_CircleCut)->Apply(Snapshots);
BENCHMARK(BM_BandCut)->Apply(Snapshots);
BENCHMARK(BM_Triangulate)->Apply(Snapshots);
BENCHMARK(BM_Filter)->Apply(Snapshots);
BENCHMARK(BM_NaiveFilter)->Apply(Snapshots);
BENCHMARK(BM_MeshAndOutline)->Apply(Snapshots);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
