// What each layer of the game's look costs to draw on its own, into the 720 x 1280 off-screen
// surface: nothing (the flat clear every frame pays), the backdrop, the ground's rim after 40
// digs, the liquid as one fluid surface over N droplets packed as the levels pack them, and the
// same droplets as beads with trails (the look the fluid replaces). Only the drawing is timed.
//
// Run: look_bench. Arguments: layer (0 nothing, 1 backdrop, 2 rim, 3 fluid, 4 beads), droplets.
// Counter: median frame in ms; a layer costs its median minus layer 0's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/TimeDrawnFrames.h"
#include "ground/GroundRim.h"
#include "ground/PolygonIntersection.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/FluidRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tf {
namespace {

enum Layer { Nothing, BackdropLayer, Rim, Fluid, Beads };

std::shared_ptr<Material> Plain(Colour colour) {
    auto material = std::make_shared<Material>();
    material->colour = colour;
    return material;
}

// Rows of droplets 0.24 apart from the bottom of a 7-wide pocket, every other row shifted.
std::vector<Vec3> Pool(int count) {
    std::vector<Vec3> discs;
    for (int i = 0; i < count; ++i) {
        const int row = i / 28;
        const int column = i % 28;
        const float shift = row % 2 == 0 ? 0.0f : 0.5f;
        discs.emplace_back(-3.3f + 0.24f * (static_cast<float>(column) + shift),
                           -7.0f + 0.24f * static_cast<float>(row), 0.11f);
    }
    return discs;
}

void AddRim(Scene& scene) {
    SceneObject& slab = scene.CreateObject("Ground");
    slab.SetActive(false);
    slab.GetTransform().SetPosition(Vec3(-4.0f, -8.0f, 0.0f));
    auto& ground = slab.AddComponent<PolygonIntersection>();
    ground.size = Vec2(8.0f, 10.0f);
    ground.resolution = 100;
    slab.SetActive(true);
    for (int i = 0; i < 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        ground.AddCircleHole(Vec2(4.0f + 3.0f * std::sin(t * 9.0f), 9.5f - 8.0f * t), 0.55f, 24);
    }
    ground.UpdateShape();
    SceneObject& look = scene.CreateObject("Rim");
    look.SetActive(false);
    auto& filter = look.AddComponent<MeshFilter>();
    look.AddComponent<MeshRenderer>().sharedMaterials = {Plain(Colour{0.3f, 0.18f, 0.1f, 1.0f}),
                                                         Plain(Colour{0.35f, 0.66f, 0.23f, 1.0f})};
    auto& rim = look.AddComponent<GroundRim>();
    rim.meshFilter = filter;
    rim.ground = ground;
    look.SetActive(true);
}

void Build(Engine& engine, int layer, int droplets) {
    Scene& scene = engine.GetScene();
    SceneObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
    eye.AddComponent<Camera>().orthographicSize = 8.0f;
    if (layer == BackdropLayer) {
        eye.AddComponent<Backdrop>();
    } else if (layer == Rim) {
        AddRim(scene);
    } else if (layer == Fluid) {
        auto& fluid = scene.CreateObject("Liquid").AddComponent<FluidRenderer>();
        fluid.sharedMaterials = {Plain(Colour{0.91f, 0.33f, 0.12f, 1.0f}),
                                 Plain(Colour{0.7f, 0.2f, 0.06f, 1.0f}),
                                 Plain(Colour{1.0f, 0.65f, 0.43f, 1.0f})};
        fluid.discs = Pool(droplets);
    } else if (layer == Beads) {
        for (const Vec3& disc : Pool(droplets)) {
            SceneObject& drop = scene.CreateObject("Drop");
            drop.GetTransform().SetPosition(Vec3(disc.x, disc.y, 0.0f));
            auto& shape = drop.AddComponent<ShapeRenderer>();
            shape.size = Vec2(0.22f);
            shape.SetSharedMaterial(Plain(Colour{0.91f, 0.33f, 0.12f, 1.0f}));
            auto& trail = drop.AddComponent<TrailRenderer>();
            trail.width = 0.18f;
            trail.SetSharedMaterial(Plain(Colour{0.91f, 0.33f, 0.12f, 0.5f}));
        }
    }
    // Settles the rim and lets the trails gather points, as a level's droplets jiggle.
    for (int frame = 0; frame < 15; ++frame) {
        for (TrailRenderer* trail : scene.FindComponentsOfType<TrailRenderer>()) {
            Transform& at = trail->GetTransform();
            at.SetPosition(at.Position() + Vec3(frame % 2 == 0 ? 0.004f : -0.004f, 0.0f, 0.0f));
        }
        engine.Step(1.0 / 60.0);
    }
}

void DrawLayer(benchmark::State& state) {
    Engine engine;
    Build(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    OffscreenSurface surface;
    bench::TimeDrawnFrames(state, engine, surface);
}

BENCHMARK(DrawLayer)
    ->ArgNames({"layer", "droplets"})
    ->Args({Nothing, 0})
    ->Args({BackdropLayer, 0})
    ->Args({Rim, 0})
    ->Args({Fluid, 100})
    ->Args({Fluid, 300})
    ->Args({Beads, 100})
    ->Args({Beads, 300})
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
