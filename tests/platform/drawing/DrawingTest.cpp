/*
 * Checks which parts of a scene reach the picture: meshes and circles in their places, triangles
 * by the side they show, nearer objects over farther ones, and nothing for a disabled renderer.
 * The tests build objects through AddMesh, draw one frame and compare world points with plain
 * colours. SmallSceneTest shares a square and a circle between two tests; the others start from
 * the camera alone. A blue pixel means that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "DrawingFixture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tf::testing {
namespace {

// These are material colours in floats; the expected pixels are written with Rgb in bytes.
const Colour Red{1.0f, 0.0f, 0.0f, 1.0f};
const Colour Green{0.0f, 1.0f, 0.0f, 1.0f};

class SmallSceneTest : public DrawingTest {
protected:
    void SetUp() override {
        // A square from (-4, -6) to (0, -2): two triangles, both clockwise with y up.
        AddMesh("Square", Vec3(-4.0f, -6.0f, 0.0f), {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}},
                {0, 1, 2, 0, 2, 3}, Plain(Red));
        SceneObject& ball = Create("Ball");
        ball.GetTransform().SetPosition(Vec3(2.0f, 3.0f, 0.0f));
        // The shape is left at its default, which the probes expect to be a circle; a size of 2
        // gives it radius 1.
        auto& shape = ball.AddComponent<ShapeRenderer>();
        shape.size = Vec2(2.0f, 2.0f);
        shape.SetSharedMaterial(Plain(Green));
    }
};

TEST_F(SmallSceneTest, SavedFrameShowsTheMeshTheCircleAndTheBackground) {
    const Bitmap frame = DrawAndReadBack();
    ASSERT_EQ(frame.Width(), 360);
    ASSERT_EQ(frame.Height(), 640);
    const Bitmap::Pixel red = Rgb(255, 0, 0);
    const Bitmap::Pixel green = Rgb(0, 255, 0);
    const Bitmap::Pixel blue = Rgb(0, 0, 255);
    // Probes near an edge of the square keep 0.2 units, or 8 pixels, away from it. The square's
    // diagonal runs from (-4, -6) to (0, -2), so the other two corners test one triangle each.
    // (2.8, 3.8) is 1.13 from the circle's centre, outside its radius of 1.
    const std::tuple<Vec3, Bitmap::Pixel> probes[] = {
        // The square, inside near each corner and at its middle.
        {{-3.8f, -5.8f, 0}, red},
        {{-0.2f, -2.2f, 0}, red},
        {{-3.8f, -2.2f, 0}, red},
        {{-0.2f, -5.8f, 0}, red},
        {{-2.0f, -4.0f, 0}, red},
        // Just outside it.
        {{-4.2f, -4.0f, 0}, blue},
        {{0.2f, -4.0f, 0}, blue},
        {{-2.0f, -1.8f, 0}, blue},
        {{-2.0f, -6.2f, 0}, blue},
        // The circle of radius 1 around (2, 3): inside, and beyond its rim on a diagonal that
        // its bounding box still covers.
        {{2.0f, 3.0f, 0}, green},
        {{2.9f, 3.0f, 0}, green},
        {{2.0f, 2.1f, 0}, green},
        {{2.8f, 3.8f, 0}, blue},
        {{1.2f, 2.2f, 0}, blue},
        // Far corners of the screen.
        {{-4.4f, 7.9f, 0}, blue},
        {{4.4f, -7.9f, 0}, blue}};
    for (const auto& [world, expected] : probes) {
        EXPECT_EQ(AtWorld(frame, world), expected) << world.x << ", " << world.y;
    }
}

TEST_F(SmallSceneTest, FrameIsNotBlank) {
    const Bitmap frame = DrawAndReadBack();
    std::set<std::tuple<int, int, int>> colours;
    for (const Bitmap::Pixel& pixel : frame.Pixels()) {
        colours.emplace(pixel.r, pixel.g, pixel.b);
    }
    // Square, circle and background give at least three colours; blended edge pixels may add more.
    EXPECT_GE(colours.size(), 3u);
}

TEST_F(DrawingTest, OnlyTrianglesFacingTheCameraAreDrawn) {
    // Left: clockwise with y up, facing the camera. Right: the same corners the other way.
    AddMesh("Facing", Vec3(-3.0f, 0.0f, 0.0f), {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, {0, 1, 2},
            Plain(Red));
    AddMesh("Away", Vec3(1.0f, 0.0f, 0.0f), {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, {0, 2, 1},
            Plain(Red));
    const Bitmap frame = DrawAndReadBack();
    EXPECT_EQ(AtWorld(frame, Vec3(-2.5f, 0.5f, 0.0f)), Rgb(255, 0, 0));
    EXPECT_EQ(AtWorld(frame, Vec3(1.5f, 0.5f, 0.0f)), Rgb(0, 0, 255));
}

TEST_F(DrawingTest, MirroredObjectShowsItsBackSoItIsNotDrawn) {
    MeshRenderer& mesh = AddMesh("Facing", Vec3(1.0f, 0.0f, 0.0f),
                                 {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, {0, 1, 2}, Plain(Red));
    // Scaling x by -1 turns clockwise corners anticlockwise. The triangle then spans x = -1 to 1
    // and still covers the probe at (0.5, 0.5), local (0.5, 0.5), so blue there means it was
    // rejected for its facing.
    mesh.GetTransform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
    const Bitmap frame = DrawAndReadBack();
    EXPECT_EQ(AtWorld(frame, Vec3(0.5f, 0.5f, 0.0f)), Rgb(0, 0, 255));
}

TEST_F(DrawingTest, IndicesLeftPastAShorterVertexListAreSkipped) {
    AddMesh("Square", Vec3(-2.0f, -2.0f, 0.0f), {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}},
            {0, 1, 2, 0, 2, 3}, Plain(Red));
    // The second triangle now names a vertex that is gone.
    meshes.front()->SetPositions({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}});
    // The uv go too, so the triangle that remains must also draw without them.
    meshes.front()->SetUVs({});
    const Bitmap frame = DrawAndReadBack();
    // This is local (0.5, 3), in the triangle 0, 1, 2 that is still whole. The next probe is local
    // (3, 0.5), in the triangle that used corner 3.
    EXPECT_EQ(AtWorld(frame, Vec3(-1.5f, 1.0f, 0.0f)), Rgb(255, 0, 0));
    EXPECT_EQ(AtWorld(frame, Vec3(1.0f, -1.5f, 0.0f)), Rgb(0, 0, 255));
}

TEST_F(DrawingTest, DisabledRendererIsNotDrawn) {
    MeshRenderer& renderer =
        AddMesh("Square", Vec3(-2.0f, -2.0f, 0.0f), {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}},
                {0, 1, 2, 0, 2, 3}, Plain(Red));
    renderer.SetEnabled(false);
    const Bitmap frame = DrawAndReadBack();
    EXPECT_EQ(AtWorld(frame, Vec3(0.0f, 0.0f, 0.0f)), Rgb(0, 0, 255));
}

TEST_F(DrawingTest, NearerThingsCoverFartherOnesWhateverTheSceneOrder) {
    // The near square comes first, so painting in scene order would leave the far one on top. They
    // overlap from -1 to 2 on both axes: the origin is in both, (2.5, 2.5) only in the far one.
    AddMesh("Near", Vec3(-2.0f, -2.0f, -1.0f), {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}},
            {0, 1, 2, 0, 2, 3}, Plain(Red));
    AddMesh("Far", Vec3(-1.0f, -1.0f, 1.0f), {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}},
            {0, 1, 2, 0, 2, 3}, Plain(Green));
    const Bitmap frame = DrawAndReadBack();
    EXPECT_EQ(AtWorld(frame, Vec3(0.0f, 0.0f, 0.0f)), Rgb(255, 0, 0));
    EXPECT_EQ(AtWorld(frame, Vec3(2.5f, 2.5f, 0.0f)), Rgb(0, 255, 0));
}

}  // namespace
}  // namespace tf::testing
