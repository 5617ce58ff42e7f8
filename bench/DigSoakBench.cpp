// The digging soak at length: the test's random cuts, each rebuilt and checked (mesh area
// against the rings' even-odd area, the outline against the rings), 50,000 cuts per grid; a
// slab dug down to half its area is replaced by a fresh one.
// A mismatch stops the run with the cut that showed it.
// Run: dig_soak_bench (counters: cuts per second including the check, ring vertices at the end,
// slabs used).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "tests/support/DigSoak.h"

namespace tf {
namespace {

using testing::DigSoak;
using testing::DigSoakSetup;

constexpr int SoakCuts = 50'000;

void Soak(benchmark::State& state, const DigSoakSetup& setup) {
    for (auto _ : state) {
        DigSoak soak(setup);
        for (int i = 0; i < SoakCuts; ++i) {
            soak.Cut();
            if (const std::string problem = soak.Check(); !problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
        }
        std::size_t vertices = 0;
        for (const Ring& ring : soak.Rings()) {
            vertices += ring.size();
        }
        state.counters["ring_vertices"] = static_cast<double>(vertices);
        state.counters["slabs"] = soak.Grounds();
    }
    state.counters["cuts_per_s"] =
        benchmark::Counter(static_cast<double>(SoakCuts), benchmark::Counter::kIsRate);
}

// One soak a grid, each registered as Soak/<grid name>.
const DigSoakSetup Soaks[] = {
    {"Grid4", {10.0f, 8.0f}, 4, 0.2f, 1.2f, 3, 12, 1.0f, 21},
    {"Grid100", {8.0f, 6.0f}, 100, 0.05f, 0.7f, 3, 40, 0.8f, 22},
    {"Grid1024", {8.0f, 6.0f}, 1024, 0.05f, 0.7f, 3, 40, 0.8f, 23},
    {"Grid65536", {8.0f, 6.0f}, 65536, 0.02f, 0.5f, 3, 64, 0.6f, 24},
};

[[maybe_unused]] const bool Registered = [] {
    for (const DigSoakSetup& setup : Soaks) {
        benchmark::RegisterBenchmark(("Soak/" + std::string(setup.name)).c_str(), Soak, setup)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
