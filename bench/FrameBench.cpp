// The headless frame of a real level: the game scene with a level made from level01 (its slab,
// character and goal) whose pocket holds N droplets of the level's own template, stepped at
// 1/60 s and drawn into the 720 x 1280 off-screen surface.
//
// Each frame is split by probe systems the engine runs like its own: the first and last of the
// physics slot bracket every fixed step (physics step, contacts, routines after it; FixedUpdate
// stays with the logic), the first and last of the drawing slot bracket the drawing. Timing
// inside the one frame keeps the three parts from the same state of the scene; running frames
// with and without a target instead would compare two different runs. Logic is the rest of the
// frame: starts, Update, routines, tweens, IK, LateUpdate, end of frame, destruction.
//
// The level's content folder is a copy of content/ in a temporary folder, with the generated
// levels in levels/ (kept after the run, so the program can play them too):
//   tunnelfall --headless --content DIR --level-file DIR/levels/droplets300.json
// With bursts, every effect burst of the game keeps playing through the timed frames.
// Run: frame_bench (argument: droplets; counters: median ms per frame, peak memory in MB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "app/GameSession.h"
#include "bench/SlotEdge.h"
#include "flow/GameplayManager.h"
#include "objects/EffectBurst.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Engine.h"
#include "platform/device/Random.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/fields/ContentValue.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/support/FileText.h"

namespace tf {
namespace {

using tf::testing::FileText;

using Clock = std::chrono::steady_clock;

constexpr double FrameTime = 1.0 / 60.0;
// Frames before timing: the pocket is carved, the droplets drop onto its floor and the trails
// fill.
constexpr int WarmFrames = 120;
constexpr int TimedFrames = 600;

// The slab is taller than level01's so that 1,000 droplets fit its pocket; the pocket is the
// same for every count, filled from its floor up at the level's spacing.
constexpr double SlabWidth = 8.0;
constexpr double SlabHeight = 12.0;
constexpr double PocketWidth = 7.0;
constexpr double PocketHeight = 10.5;
constexpr double PocketBottom = -11.0;
constexpr double Spacing = 0.24;

std::filesystem::path ContentCopy() {
    static const std::filesystem::path folder = [] {
        const auto root = std::filesystem::temp_directory_path() / "tunnelfall-frame-bench";
        std::filesystem::remove_all(root);
        std::filesystem::copy(TUNNELFALL_SOURCE_DIR "/content", root,
                              std::filesystem::copy_options::recursive);
        return root;
    }();
    return folder;
}

ContentValue Vector(std::initializer_list<double> values) {
    ContentValue vector = ContentValue::MakeArray();
    for (double value : values) {
        vector.Push(ContentValue::Number(value));
    }
    return vector;
}

// A copy of `object` with its components of `type` passed through `change`.
template <class F>
ContentValue WithComponent(const ContentValue& object, std::string_view type, F&& change) {
    ContentValue components = ContentValue::MakeArray();
    for (const ContentValue& component : object.Find("components")->Items()) {
        ContentValue copy = component;
        if (component.Find("type")->AsString() == type) {
            change(copy);
        }
        components.Push(std::move(copy));
    }
    ContentValue result = object;
    result.Set("components", std::move(components));
    return result;
}

ContentValue Ground(const ContentValue& authored) {
    ContentValue ground = WithComponent(authored, "PolygonIntersection", [](ContentValue& c) {
        c.Set("size", Vector({SlabWidth, SlabHeight}));
    });
    ground.Set("position", Vector({-SlabWidth / 2.0, -SlabHeight, 0.0}));
    ContentValue pocket = WithComponent(authored.Find("children")->Items().at(0), "BoxCollider2D",
                                        [](ContentValue& c) {
                                            c.Set("size", Vector({PocketWidth, PocketHeight}));
                                        });
    pocket.Set("position",
               Vector({SlabWidth / 2.0, PocketBottom + SlabHeight + PocketHeight / 2.0, 0.0}));
    ground.Set("children", ContentValue::MakeArray({std::move(pocket)}));
    return ground;
}

// Rows from the pocket's floor up, every other row shifted by half a spacing like the level's.
ContentValue Droplets(const ContentValue& authored, int count) {
    const ContentValue& drop = authored.Find("children")->Items().at(0);
    const int columns = static_cast<int>((PocketWidth - Spacing) / Spacing);
    const double left = -PocketWidth / 2.0 + Spacing;
    ContentValue drops = ContentValue::MakeArray();
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        ContentValue copy = drop;
        copy.Set("name", ContentValue::String("Drop" + std::to_string(i)));
        copy.Set("position", Vector({left + column * Spacing + (row % 2) * Spacing / 2.0,
                                     PocketBottom + Spacing / 2.0 + row * Spacing, 0.0}));
        drops.Push(std::move(copy));
    }
    ContentValue liquid = authored;
    liquid.Set("children", std::move(drops));
    return liquid;
}

// levels/dropletsN.json in the content copy, made from level01.
std::string MakeLevel(int droplets) {
    const std::filesystem::path root = ContentCopy();
    auto parsed = JsonText::Parse(FileText(root / "levels/level01.json"), "levels/level01.json");
    if (!parsed) {
        throw std::runtime_error(Describe(parsed.Errors()));
    }
    const ContentValue& authored = parsed.Value();
    ContentValue children = ContentValue::MakeArray();
    for (const ContentValue& child : authored.Find("children")->Items()) {
        const std::string& name = child.Find("name")->AsString();
        if (name == "Ground") {
            children.Push(Ground(child));
        } else if (name == "Lava") {
            children.Push(Droplets(child, droplets));
        } else if (name == "Goal") {
            ContentValue goal = child;
            goal.Set("position", Vector({0.0, -SlabHeight - 1.5, 0.0}));
            children.Push(std::move(goal));
        } else {
            children.Push(child);
        }
    }
    ContentValue level = authored;
    level.Set("name", ContentValue::String("Droplets" + std::to_string(droplets)));
    level.Set("children", std::move(children));
    const std::string path = "levels/droplets" + std::to_string(droplets) + ".json";
    std::ofstream(root / path, std::ios::binary | std::ios::trunc) << JsonText::Write(level);
    return path;
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Peak resident memory of this process so far, in MB.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

// Effect bursts kept playing as if a finger dragged all the time, the goal were reached over and
// over and a walker dissolved every second: more pieces than a game ever shows at once.
class Bursts {
public:
    Bursts(Engine& engine, ContentLibrary& library, GameplayManager& manager)
        : dust_(manager.digDust.Get()) {
        if (manager.CurrentLevel().Present()) {
            if (SceneObject* confetti = manager.CurrentLevel()->FindChild("Goal/Confetti")) {
                confetti_ = confetti->FindComponent<EffectBurst>();
            }
        }
        bubbles_ = &engine.GetScene().CreateObject("Bubbles").AddComponent<EffectBurst>();
        bubbles_->SetPieces({TemplateRef(library, "effects/bubble.json")});
        bubbles_->count = 8;
        bubbles_->lifetime = 0.8f;
        bubbles_->cooldown = 0.8f;
        if (confetti_ != nullptr) {
            confetti_->cooldown = confetti_->lifetime;
        }
    }

    bool Ready() const { return dust_ != nullptr && confetti_ != nullptr; }

    // Every burst that is due, the dust along a finger sweeping across the slab.
    void Play(int frame) {
        const float sweep = static_cast<float>(frame % 120) / 120.0f;
        dust_->PlayAt(Vec3(-3.0f + 6.0f * sweep, -2.0f, 0.0f));
        confetti_->Play();
        bubbles_->PlayAt(Vec3(1.0f, -4.0f, 0.0f));
    }

private:
    EffectBurst* dust_ = nullptr;
    EffectBurst* confetti_ = nullptr;
    EffectBurst* bubbles_ = nullptr;
};

void RunFrames(benchmark::State& state, bool bursts) {
    const int droplets = static_cast<int>(state.range(0));
    const std::string level = MakeLevel(droplets);
    Random::Shared().Seed(7);

    // One frame's physics and drawing, in seconds.
    bench::SlotEdge::Times parts;
    Engine engine;
    ContentLibrary& library = engine.System<ContentLibrary>();
    GameRegistry::Register(library);
    library.SetRoot(ContentCopy());
    engine.System<UIEventSystem>();
    using bench::SlotEdge;
    for (const SlotEdge::Edge edge : {SlotEdge::Edge::First, SlotEdge::Edge::Last}) {
        engine.AddSystem(std::make_unique<SlotEdge>(
            edge, parts, std::initializer_list{SlotEdge::Slot::Physics, SlotEdge::Slot::Drawing}));
    }
    OffscreenSurface surface;
    engine.System<DrawingSystem>().SetTarget(&surface);
    if (auto scene = library.LoadScene(GameSession::ScenePath); !scene) {
        state.SkipWithError(Describe(scene.Errors()).c_str());
        return;
    }
    GameplayManager* manager = engine.GetScene().FindComponentOfType<GameplayManager>(true);
    if (manager == nullptr) {
        state.SkipWithError("the game scene has no GameplayManager");
        return;
    }
    manager->SetLevelsTemplates({TemplateRef(library, level)});
    for (int frame = 0; frame < WarmFrames; ++frame) {
        engine.Step(FrameTime);
    }
    Bursts effects(engine, library, *manager);
    if (bursts && !effects.Ready()) {
        state.SkipWithError("the game scene has no dig dust or the level no confetti");
        return;
    }
    int frameNumber = 0;

    std::vector<double> physics;
    std::vector<double> logic;
    std::vector<double> drawing;
    std::vector<double> withoutDrawing;
    std::vector<double> total;
    for (auto _ : state) {
        parts = bench::SlotEdge::Times{};
        const auto start = Clock::now();
        if (bursts) {
            effects.Play(frameNumber++);
        }
        engine.Step(FrameTime);
        const double frame = Since(start);
        physics.push_back(parts.physics);
        drawing.push_back(parts.drawing);
        logic.push_back(frame - parts.physics - parts.drawing);
        withoutDrawing.push_back(frame - parts.drawing);
        total.push_back(frame);
    }
    engine.System<DrawingSystem>().SetTarget(nullptr);

    state.counters["physics_ms"] = Median(physics) * 1e3;
    state.counters["logic_ms"] = Median(logic) * 1e3;
    state.counters["drawing_ms"] = Median(drawing) * 1e3;
    state.counters["no_draw_ms"] = Median(withoutDrawing) * 1e3;
    state.counters["total_ms"] = Median(total) * 1e3;
    state.counters["peak_mb"] = PeakResidentMb();
}

void HeadlessFrame(benchmark::State& state) {
    RunFrames(state, false);
}

void HeadlessFrameWithBursts(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(HeadlessFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(TimedFrames)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(HeadlessFrameWithBursts)
    ->Arg(300)
    ->Iterations(TimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
