// One frame of a level drawn into an off-screen surface by the software renderer: the ground as
// a textured mesh of about 10,000 triangles over the lower part of the screen, and droplets
// (circles of 0.22 units, each with a trail of 15 points, as the levels have them). Only the
// drawing is timed; the scene stands still between frames.
//
// Run: draw_bench. Arguments: droplets, trails (1 on, 0 off), surface width in pixels (the
// height is 16/9 of it). Counter: median frame in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "bench/TimeDrawnFrames.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tf {
namespace {

constexpr int Columns = 70;
constexpr int Rows = 72;
constexpr float GroundWidth = 9.0f;
constexpr float GroundHeight = 10.0f;
constexpr int TrailFrames = 15;

std::shared_ptr<Material> MaterialOf(Colour colour, const char* texture = "") {
    auto material = std::make_shared<Material>();
    material->colour = colour;
    material->texture = texture;
    return material;
}

// A grid with its inner corners shaken, so no two triangles make a rectangle (the dug ground
// never does); uv are the local positions.
std::shared_ptr<Mesh> GroundMesh(std::mt19937& random) {
    std::uniform_real_distribution<float> shake(-0.3f, 0.3f);
    const Vec2 cell(GroundWidth / Columns, GroundHeight / Rows);
    std::vector<Vec3> positions;
    for (int row = 0; row <= Rows; ++row) {
        for (int column = 0; column <= Columns; ++column) {
            const bool inner = row > 0 && row < Rows && column > 0 && column < Columns;
            const Vec2 jitter = inner ? Vec2(shake(random), shake(random)) * cell : Vec2(0.0f);
            positions.emplace_back(Vec2(column, row) * cell + jitter, 0.0f);
        }
    }
    std::vector<std::uint16_t> indices;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const auto a = static_cast<std::uint16_t>(row * (Columns + 1) + column);
            const auto b = static_cast<std::uint16_t>(a + Columns + 1);
            // Clockwise with y up.
            indices.insert(indices.end(),
                           {a, b, static_cast<std::uint16_t>(b + 1), a,
                            static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1)});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(positions);
    mesh->SetUVs(positions);
    mesh->SetIndices(std::move(indices));
    return mesh;
}

void BuildLevel(Engine& engine, int droplets, bool trails, std::mt19937& random) {
    Scene& scene = engine.GetScene();
    SceneObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
    eye.AddComponent<Camera>().orthographicSize = 8.0f;

    SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition(Vec3(-GroundWidth * 0.5f, -8.0f, 0.0f));
    ground.AddComponent<MeshFilter>().SetSharedMesh(GroundMesh(random));
    ground.AddComponent<MeshRenderer>().SetSharedMaterial(
        MaterialOf(Colour{1.0f, 1.0f, 1.0f, 1.0f}, "textures/earth.png"));

    const auto liquid = MaterialOf(Colour{0.91f, 0.33f, 0.12f, 1.0f});
    const auto trail = MaterialOf(Colour{0.91f, 0.33f, 0.12f, 0.5f});
    std::uniform_real_distribution<float> x(-4.3f, 4.3f);
    std::uniform_real_distribution<float> y(-7.5f, 7.5f);
    for (int i = 0; i < droplets; ++i) {
        SceneObject& drop = scene.CreateObject("Droplet");
        drop.GetTransform().SetPosition(Vec3(x(random), y(random), 0.0f));
        auto& shape = drop.AddComponent<ShapeRenderer>();
        shape.size = Vec2(0.22f);
        shape.SetSharedMaterial(liquid);
        if (!trails) {
            continue;
        }
        auto& tail = drop.AddComponent<TrailRenderer>();
        tail.time = 0.25f;
        tail.width = 0.18f;
        tail.SetSharedMaterial(trail);
    }
}

// Lets the droplets fall a little so every trail has its points.
void FillTrails(Engine& engine) {
    const auto drops = engine.GetScene().FindComponentsOfType<TrailRenderer>();
    for (int frame = 0; frame < TrailFrames; ++frame) {
        for (TrailRenderer* drop : drops) {
            Transform& transform = drop->GetTransform();
            transform.SetPosition(transform.Position() + Vec3(0.02f, -0.05f, 0.0f));
        }
        engine.Step(1.0 / 60.0);
    }
}

void DrawFrame(benchmark::State& state) {
    Engine engine;
    engine.System<ContentLibrary>().SetRoot(TUNNELFALL_SOURCE_DIR "/content");
    std::mt19937 random(7);
    BuildLevel(engine, static_cast<int>(state.range(0)), state.range(1) != 0, random);
    FillTrails(engine);
    const int width = static_cast<int>(state.range(2));
    OffscreenSurface surface(width, width * 16 / 9);
    bench::TimeDrawnFrames(state, engine, surface);
}

BENCHMARK(DrawFrame)
    ->ArgNames({"droplets", "trails", "width"})
    ->Args({0, 1, 720})
    ->Args({100, 1, 720})
    ->Args({300, 1, 720})
    ->Args({1000, 1, 720})
    ->Args({300, 0, 720})
    ->Args({300, 1, 360})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf

BENCHMARK_MAIN();
