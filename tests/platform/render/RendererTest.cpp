/*
 * Exercises the renderer components without drawing: shared and own materials, fields loaded from
 * templates, and the points a trail records. The material tests turn on pointer identity: a
 * renderer starts with materials it shares with others, and asking for its own replaces them in
 * its slots with copies that it then owns. The trail test steps the engine by fixed amounts, so
 * the age of each point can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tf::testing {
namespace {

class RendererTest : public RenderTest {
protected:
    static std::shared_ptr<Material> Named(const char* name) {
        auto material = std::make_shared<Material>();
        material->name = name;
        return material;
    }
};

TEST_F(RendererTest, SharedMaterialIsTheFirstSlot) {
    auto& renderer = Create("A").AddComponent<MeshRenderer>();
    // Without slots there is no material to give, so the result is null; setting one then makes
    // the first slot.
    EXPECT_EQ(renderer.SharedMaterial(), nullptr);
    const auto a = Named("A");
    renderer.SetSharedMaterial(a);
    ASSERT_EQ(renderer.sharedMaterials.size(), 1u);
    EXPECT_EQ(renderer.SharedMaterial(), a);
    const auto b = Named("B");
    renderer.sharedMaterials.push_back(b);
    // Only slot 0 is replaced: {a, b} becomes {b, b}, and the length stays 2.
    renderer.SetSharedMaterial(b);
    EXPECT_EQ(renderer.sharedMaterials, (std::vector<std::shared_ptr<Material>>{b, b}));
}

TEST_F(RendererTest, MaterialsCopiesOnceAndTheSharedArrayThenNamesTheCopies) {
    const auto a = Named("A");
    const auto b = Named("B");
    auto& first = Create("First").AddComponent<MeshRenderer>();
    auto& second = Create("Second").AddComponent<MeshRenderer>();
    first.sharedMaterials = {a, nullptr, b};
    second.sharedMaterials = {a};

    // This call changes the renderer: each filled slot now holds a copy, while the empty slot
    // stays null and keeps its index.
    const auto copies = first.Materials();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_NE(copies[0], a);
    EXPECT_EQ(copies[0]->name, "A");
    EXPECT_EQ(copies[1], nullptr);
    EXPECT_NE(copies[2], b);
    EXPECT_EQ(first.sharedMaterials, copies);
    EXPECT_EQ(first.Materials(), copies);  // copied once
    // GetMaterial gives the copy already in the first slot and makes no further one.
    EXPECT_EQ(first.GetMaterial(), copies[0]);
    EXPECT_TRUE(first.OwnsCopy(copies[0].get()));
    EXPECT_FALSE(first.OwnsCopy(a.get()));

    copies[0]->colour = Colour{0.0f, 0.0f, 0.0f, 1.0f};
    // Changing the copy to black leaves the original at its default white, which the second
    // renderer still uses.
    EXPECT_EQ(a->colour, (Colour{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(second.SharedMaterial(), a);  // the other renderer keeps the shared one

    // A slot given a shared material again is copied again on the next call.
    first.SetSharedMaterial(a);
    // Slot 0 holds `a` again, which is not an own copy, so it is copied anew. Slot 2 still holds
    // an own copy and is left alone.
    const auto again = first.Materials();
    EXPECT_NE(again[0], a);
    EXPECT_NE(again[0], copies[0]);
    EXPECT_EQ(again[2], copies[2]);
}

TEST_F(RendererTest, OwnCopiesAreReleasedWithTheRenderer) {
    const auto shared = Named("Shared");
    SceneObject& object = Create("A");
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    // A weak pointer, so that the test itself does not keep the copy alive and hide a leak.
    const std::weak_ptr<Material> copy = renderer.GetMaterial();
    ASSERT_FALSE(copy.expired());

    GetScene().Destroy(object);
    StepFrames(1);
    EXPECT_TRUE(copy.expired());
    // The one owner left is the local variable: the slot gave up the shared material when the copy
    // took its place.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(RendererTest, AllRendererKindsLoadTheirFields) {
    SceneObject& root = Build(R"({"name": "Root", "components": [
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "enabled": false, "sharedMaterials": [{"name": "M"}]},
        {"type": "ShapeRenderer", "shape": "Capsule", "size": [0.5, 2]},
        {"type": "TrailRenderer", "widthMultiplier": 0.2, "time": 1.5, "width": 0.3},
        {"type": "Camera", "projection": "Perspective", "orthographicSize": 7,
         "fieldOfView": 40, "nearClip": 0.1, "farClip": 50}]})");

    // Five components sit on one object, each with values of its own, so a field read into the
    // wrong place shows up, such as `width` 0.3 against `widthMultiplier` 0.2.
    auto& mesh = *root.FindComponent<MeshRenderer>();
    EXPECT_FALSE(mesh.Enabled());
    EXPECT_FALSE(mesh.IsActiveAndEnabled());
    ASSERT_EQ(mesh.sharedMaterials.size(), 1u);
    EXPECT_EQ(mesh.sharedMaterials[0]->name, "M");
    auto& shape = *root.FindComponent<ShapeRenderer>();
    EXPECT_EQ(shape.shape, ShapeRenderer::Shape::Capsule);
    EXPECT_EQ(shape.size, Vec2(0.5f, 2.0f));
    // "enabled" is not given for the shape, so it stays at its default of true; the mesh
    // renderer's false does not spread to it.
    EXPECT_TRUE(shape.Enabled());
    auto& trail = *root.FindComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(trail.widthMultiplier, 0.2f);
    EXPECT_FLOAT_EQ(trail.time, 1.5f);
    EXPECT_FLOAT_EQ(trail.width, 0.3f);
    auto& camera = *root.FindComponent<Camera>();
    EXPECT_EQ(camera.projection, Camera::Projection::Perspective);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera.nearClip, 0.1f);
    EXPECT_FLOAT_EQ(camera.farClip, 50.0f);
}

TEST_F(RendererTest, UnknownNamesAreErrors) {
    const std::string shape =
        Failure(R"({"name": "R", "components": [{"type": "ShapeRenderer", "shape": "Star"}]})");
    EXPECT_NE(shape.find("unknown name \"Star\""), std::string::npos) << shape;
    const std::string projection =
        Failure(R"({"name": "R", "components": [{"type": "Camera", "projection": "Fisheye"}]})");
    // The message lists the names that are accepted, not just the one that was wrong.
    EXPECT_NE(projection.find("Orthographic, Perspective"), std::string::npos) << projection;
}

TEST_F(RendererTest, TrailRecordsItsWorldPositionEveryFrameAndDropsOldPoints) {
    SceneObject& parent = Create("Parent");
    parent.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    SceneObject& droplet = Create("Droplet", &parent);
    auto& trail = droplet.AddComponent<TrailRenderer>();
    // Lies between four frames (0.1 s) and five (0.125 s), so rounding in the summed time cannot
    // change which points are kept.
    trail.time = 0.11f;

    for (int i = 0; i < 10; ++i) {
        // Moved before the step, so round i records (10, i, 0) in world space, the parent adding
        // the 10, at time (i + 1) * 0.025.
        droplet.GetTransform().SetLocalPosition(Vec3(0.0f, static_cast<float>(i), 0.0f));
        engine.Step(0.025);
    }
    // Frames at 0.025 s: points at most 0.11 s old are those of the last five frames.
    const auto& points = trail.Points();
    // At 0.25 s the limit is 0.25 - 0.11 = 0.14, so the oldest point kept is the one from 0.15 s,
    // where i was 5.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front().position, Vec3(10.0f, 5.0f, 0.0f));
    EXPECT_EQ(points.back().position, Vec3(10.0f, 9.0f, 0.0f));
    EXPECT_NEAR(points.back().time, 0.25, 1e-9);
    EXPECT_NEAR(points.front().time, 0.15, 1e-9);

    // Frozen time ages nothing.
    engine.GetTime().SetTimeScale(0.0f);
    // The trail still adds a point in each of these frames, and as none grows older it now holds 5
    // + 20 = 25.
    StepFrames(20);
    EXPECT_EQ(trail.Points().front().position, Vec3(10.0f, 5.0f, 0.0f));

    // Disabled, the trail records nothing and its points age out.
    engine.GetTime().SetTimeScale(1.0f);
    trail.SetEnabled(false);
    engine.Step(0.5);
    // A disabled trail does not remove points either, so all 25 are still there. They go in the
    // first frame after it is enabled, which leaves only its own new point.
    EXPECT_EQ(trail.Points().size(), 25u);
    trail.SetEnabled(true);
    engine.Step(0.025);
    ASSERT_EQ(trail.Points().size(), 1u);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
}

}  // namespace
}  // namespace tf::testing
