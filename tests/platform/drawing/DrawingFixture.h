#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Transform.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace tf::testing {

// A real engine drawing into a real off-screen surface, read back from the PNG it saves. The
// camera looks at the origin from z = -10 with an orthographic size of 8, so on the 720 x 1280
// screen one world unit is 80 pixels and the origin is the screen's centre.
class DrawingTest : public RenderTest {
protected:
    static constexpr Bitmap::Pixel Black{0, 0, 0, 255};

    explicit DrawingTest(int width = 360, int height = 640) : surface(width, height) {
        drawing.SetTarget(&surface);
        drawing.background = Colour{0.0f, 0.0f, 1.0f, 1.0f};
        CreateCamera();
    }

    // Unloads the scene and starts again from the camera alone.
    void StartOver() {
        engine.UnloadScene();
        CreateCamera();
    }

    void TearDown() override {
        drawing.SetTarget(nullptr);
        RenderTest::TearDown();
    }

    static Bitmap::Pixel Rgb(int r, int g, int b) {
        return Bitmap::Pixel{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                             static_cast<std::uint8_t>(b), 255};
    }
    static std::shared_ptr<Material> Plain(Colour colour, std::string texture = {}) {
        auto material = std::make_shared<Material>();
        material->colour = colour;
        material->texture = std::move(texture);
        return material;
    }

    // An object at `position` showing a mesh of the given corners and triangles in a material;
    // the uv are the local positions, as the ground's are.
    MeshRenderer& AddMesh(const char* name, Vec3 position, std::vector<Vec3> corners,
                          std::vector<std::uint16_t> triangles,
                          std::shared_ptr<Material> material) {
        SceneObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetPositions(corners);
        mesh->SetUVs(corners);
        mesh->SetIndices(std::move(triangles));
        meshes.push_back(mesh);
        object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Steps one frame (which draws it), saves it as PNG and reads the PNG back.
    Bitmap DrawAndReadBack() {
        engine.Step(Frame);
        const auto file = folder.Path() / "frame.png";
        const Result<void> saved = surface.SaveLastFrame(file);
        EXPECT_TRUE(saved) << saved.Message();
        auto read = Bitmap::Load(file);
        EXPECT_TRUE(read.Ok()) << read.Message();
        return read ? *read : Bitmap();
    }

    // The pixel of the picture where a screen point (origin bottom left) lands.
    Bitmap::Pixel AtScreen(const Bitmap& frame, Vec2 screen) const {
        const Vec2 device = glm::floor(surface.Fit().ToDevice(screen));
        return frame.At(static_cast<int>(device.x), static_cast<int>(device.y));
    }
    Bitmap::Pixel AtWorld(const Bitmap& frame, Vec3 world) const {
        return AtScreen(frame, Vec2(camera->WorldToScreenPoint(world)));
    }

    void CreateCamera() {
        SceneObject& object = Create("Camera");
        object.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 8.0f;
    }

    OffscreenSurface surface;
    DrawingSystem& drawing = engine.System<DrawingSystem>();
    Camera* camera = nullptr;
    std::vector<std::shared_ptr<Mesh>> meshes;
};

}  // namespace tf::testing

namespace tf {

inline void PrintTo(const Bitmap::Pixel& pixel, std::ostream* out) {
    *out << "rgba(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", "
         << int(pixel.a) << ")";
}

}  // namespace tf
