// The animation slot of a dug level with 20 of the game's walkers: two long sloped tunnels cut
// into a 16 x 8 slab, ten walkers patrolling each, stepped at 1/60 s without drawing. Probe
// systems first and last in the slot time every rig pose and foot-placement pass of the frame.
// Run: ik_bench (argument: 0 everything, 1 without foot placement, 2 without the rig; counters:
// median and worst ms of the slot per frame, and its share of a 60 fps frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "bench/SlotEdge.h"
#include "helpers/SingletonHelper.h"
#include "objects/IKControl.h"
#include "platform/anim/Rig.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/fields/ContentValue.h"
#include "tests/support/StartGameContent.h"

namespace tf {
namespace {

// Split evenly by Level(): even indices go to the upper tunnel, odd ones to the lower.
constexpr int Walkers = 20;
// Two simulated seconds that run before the timed loop and are not recorded.
constexpr int WarmFrames = 120;
constexpr int TimedFrames = 600;
// The tunnels' centres above the slab's bottom and their slopes, degrees.
constexpr double UpperY = 5.5;
// A negative roll makes the tunnel fall towards positive x, a positive one makes it climb.
constexpr double UpperRoll = -5.0;
constexpr double LowerY = 2.5;
constexpr double LowerRoll = 6.0;

ContentValue Numbers(std::initializer_list<double> values) {
    ContentValue array = ContentValue::MakeArray();
    for (double value : values) {
        array.Push(ContentValue::Number(value));
    }
    return array;
}

// `y` is measured from the slab's bottom, since the tunnel is a child of the ground placed at (-8,
// -8): 8.0 is the slab's middle, world x 0. The box is 1.4 high, which is where the 0.7 in Level()
// comes from.
ContentValue Tunnel(const char* name, double y, double roll) {
    ContentValue box = ContentValue::MakeObject({{"type", ContentValue::String("BoxCollider2D")},
                                                 {"size", Numbers({15.0, 1.4})},
                                                 {"isTrigger", ContentValue::Bool(true)}});
    ContentValue hole = ContentValue::MakeObject(
        {{"type", ContentValue::String("Hole")}, {"destroyOnFinish", ContentValue::Bool(true)}});
    return ContentValue::MakeObject({{"name", ContentValue::String(name)},
                                     {"position", Numbers({8.0, y, 0.0})},
                                     {"rotation", Numbers({0.0, 0.0, roll})},
                                     {"components", ContentValue::MakeArray({box, hole})}});
}

std::string Level() {
    ContentValue ground = JsonText::Parse(R"({
        "name": "Ground", "position": [-8, -8, 0],
        "components": [
            {"type": "PolygonCollider2D"}, {"type": "MeshFilter"},
            {"type": "MeshRenderer", "sharedMaterials": ["materials/earth.json"]},
            {"type": "PolygonIntersection", "polygonCollider": "Ground", "meshFilter": "Ground",
             "size": [16, 8], "resolution": 100}]})",
                                          "ground")
                              .Value();
    // These numbers repeat UpperY, UpperRoll, LowerY and LowerRoll, from which the walkers'
    // heights are computed below. Change both together, or the walkers no longer start on their
    // tunnels' floors.
    ground.Set("children",
               ContentValue::MakeArray({Tunnel("Upper", 5.5, -5.0), Tunnel("Lower", 2.5, 6.0)}));
    ContentValue children = ContentValue::MakeArray({ground});
    for (int i = 0; i < Walkers; ++i) {
        // Alternately in each tunnel, standing just above its floor.
        const bool upper = i % 2 == 0;
        // Walkers 2k and 2k + 1 share an x, one in each tunnel. It runs from -6.0 to 5.7, inside
        // the tunnels' half length of 7.5.
        const double x = -6.0 + 1.3 * (i / 2);
        const double roll = (upper ? UpperRoll : LowerRoll) * Pi / 180.0;
        // Centre height in the world, plus the slope's rise at x, minus half the tunnel's height.
        // Walker 0: 5.5 - 8 + 0.525 - 0.7 = -2.675, so it starts at -2.275. The 0.7 ignores the
        // tilt, which at these angles shifts the floor by less than 0.004.
        const double floor = (upper ? UpperY : LowerY) - 8.0 + x * std::tan(roll) - 0.7;
        children.Push(
            ContentValue::MakeObject({{"name", ContentValue::String("Walker" + std::to_string(i))},
                                      {"template", ContentValue::String("actors/walker.json")},
                                      {"position", Numbers({x, floor + 0.4, 0.0})}}));
    }
    return JsonText::Write(ContentValue::MakeObject(
        {{"name", ContentValue::String("Walkers")}, {"children", children}}));
}

// Takes a copy because nth_element reorders it; the caller's list stays in frame order. An even
// count gives the upper middle (600 values: index 300). The list must not be empty, as the result
// is dereferenced.
double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void AnimationSlot(benchmark::State& state) {
    // The animation slot's time in the last frame, in seconds.
    bench::SlotEdge::Times slot;
    Engine engine;
    ContentLibrary& library = testing::StartGameContent(engine, TUNNELFALL_SOURCE_DIR "/content");
    auto parsed = library.ParseTemplate("levels/walkers.json", Level());
    if (!parsed) {
        state.SkipWithError(Describe(parsed.Errors()).c_str());
        return;
    }
    if (auto built = parsed.Value()->Instantiate(); !built) {
        state.SkipWithError(Describe(built.Errors()).c_str());
        return;
    }
    // Argument 1 leaves foot placement out, 2 the rig: what each part of the slot costs.
    const auto parts = state.range(0);
    for (IKControl* control : engine.GetScene().FindComponentsOfType<IKControl>()) {
        control->SetEnabled(parts != 1);
    }
    for (Rig* rig : engine.GetScene().FindComponentsOfType<Rig>()) {
        rig->SetEnabled(parts != 2);
    }
    using bench::SlotEdge;
    for (const SlotEdge::Edge edge : {SlotEdge::Edge::First, SlotEdge::Edge::Last}) {
        engine.AddSystem(std::make_unique<SlotEdge>(
            edge, slot, std::initializer_list{SlotEdge::Slot::Animation}));
    }
    for (int frame = 0; frame < WarmFrames; ++frame) {
        engine.Step(1.0 / 60.0);
    }
    std::vector<double> slots;
    for (auto _ : state) {
        slot.animation = 0.0;
        engine.Step(1.0 / 60.0);
        slots.push_back(slot.animation);
    }
    const double median = Median(slots);
    state.counters["slot_ms"] = median * 1e3;
    state.counters["worst_ms"] = *std::max_element(slots.begin(), slots.end()) * 1e3;
    state.counters["frame_share_pct"] = median / (1.0 / 60.0) * 100.0;
    engine.GetScene().DestroyEverything();
}

// The fixed iteration count gives each argument the same 600 frames on an engine of its own,
// instead of letting the library choose how many to run.
BENCHMARK(AnimationSlot)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(TimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
