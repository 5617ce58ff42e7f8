/*
 * Draws boxes, capsules, circles and trails and compares pixels just inside and just outside their
 * expected outlines. AddShape builds a shape with its own material and returns the renderer, so a
 * test can go on to turn or scale its object. Trails need movement over several frames: the tests
 * move an object, step the engine, and repeat, before DrawAndReadBack steps once more and reads
 * the picture. On the default surface one world unit is 40 pixels, so a probe 0.1 from an edge is
 * 4 pixels away from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

#include "DrawingFixture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tf::testing {
namespace {

const Bitmap::Pixel Green{0, 255, 0, 255};
const Bitmap::Pixel Blue{0, 0, 255, 255};

class ShapeDrawingTest : public DrawingTest {
protected:
    ShapeRenderer& AddShape(ShapeRenderer::Shape shape, Vec2 size, Vec3 position,
                            Colour colour = Colour{0.0f, 1.0f, 0.0f, 1.0f}) {
        SceneObject& object = Create("Shape");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<ShapeRenderer>();
        renderer.shape = shape;
        renderer.size = size;
        renderer.SetSharedMaterial(Plain(colour));
        return renderer;
    }
};

// The four shapes stand apart in one frame, so a single drawing serves all the probes. Their
// positions keep them within the visible 4.5 units either side of the centre.
TEST_F(ShapeDrawingTest, ShapesFillTheirOutlineWithTheObjectsTransform) {
    using Shape = ShapeRenderer::Shape;
    // A 2 x 1 box turned a quarter turn: now 1 wide and 2 high.
    AddShape(Shape::Box, Vec2(2.0f, 1.0f), Vec3(0.0f, 0.0f, 0.0f))
        .GetTransform()
        .SetEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    // Upright capsule 1 wide and 3 high, round ends of radius 0.5.
    AddShape(Shape::Capsule, Vec2(1.0f, 3.0f), Vec3(-3.0f, 0.0f, 0.0f));
    // Lying capsule 3 wide and 1 high.
    AddShape(Shape::Capsule, Vec2(3.0f, 1.0f), Vec3(2.0f, -4.0f, 0.0f));
    // A circle of diameter 1 with its object scaled twice: radius 1.
    AddShape(Shape::Circle, Vec2(1.0f, 1.0f), Vec3(2.0f, 4.0f, 0.0f))
        .GetTransform()
        .SetLocalScale(Vec3(2.0f));
    const Bitmap frame = DrawAndReadBack();
    // Several probes lie where a wrong outline would show. (0.9, 0) is inside the box only if its
    // turn is ignored. (-3.45, 1.45) is inside the capsule's bounding box, but 0.64 from the
    // centre of its round end at (-3, 1), beyond the radius of 0.5. (2.75, 4.75) is 1.06 from the
    // centre of the circle of radius 1.
    const std::tuple<Vec3, Bitmap::Pixel> probes[] = {
        {{0.0f, 0.9f, 0}, Green},   {{0.4f, -0.9f, 0}, Green}, {{0.9f, 0.0f, 0}, Blue},
        {{0.0f, 1.1f, 0}, Blue},    {{-3.0f, 1.4f, 0}, Green}, {{-3.45f, 0.0f, 0}, Green},
        {{-3.45f, 1.45f, 0}, Blue}, {{-3.0f, 1.6f, 0}, Blue},  {{3.4f, -4.0f, 0}, Green},
        {{3.45f, -3.55f, 0}, Blue}, {{0.6f, -4.0f, 0}, Green}, {{2.0f, -3.6f, 0}, Green},
        {{2.9f, 4.0f, 0}, Green},   {{2.75f, 4.75f, 0}, Blue}, {{2.0f, 5.1f, 0}, Blue}};
    for (const auto& [world, expected] : probes) {
        EXPECT_EQ(AtWorld(frame, world), expected) << world.x << ", " << world.y;
    }
}

TEST_F(ShapeDrawingTest, SmallCirclesAndOvalsKeepTheirOutline) {
    // Radius 0.25: 10 pixels on this surface, a droplet's size.
    AddShape(ShapeRenderer::Shape::Circle, Vec2(0.5f), Vec3(-2.0f, 0.0f, 0.0f));
    // The same stretched twice across: an oval 1 wide and 0.5 high.
    AddShape(ShapeRenderer::Shape::Circle, Vec2(0.5f), Vec3(2.0f, 0.0f, 0.0f))
        .GetTransform()
        .SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));
    const Bitmap frame = DrawAndReadBack();
    // (-1.8, 0.18) is about 0.27 from the circle's centre: outside the radius of 0.25, yet inside
    // the bounding square. (2.4, 0) is in the oval only if the stretch across is applied, since
    // its half width is then 0.5.
    const std::tuple<Vec3, Bitmap::Pixel> probes[] = {
        {{-2.0f, 0.0f, 0}, Green}, {{-1.8f, 0.0f, 0}, Green}, {{-2.0f, -0.2f, 0}, Green},
        {{-1.7f, 0.0f, 0}, Blue},  {{-1.8f, 0.18f, 0}, Blue}, {{2.4f, 0.0f, 0}, Green},
        {{2.0f, 0.2f, 0}, Green},  {{2.0f, 0.3f, 0}, Blue},   {{2.55f, 0.0f, 0}, Blue}};
    for (const auto& [world, expected] : probes) {
        EXPECT_EQ(AtWorld(frame, world), expected) << world.x << ", " << world.y;
    }
}

TEST_F(ShapeDrawingTest, SeeThroughColourBlendsWithWhatIsBehind) {
    AddShape(ShapeRenderer::Shape::Box, Vec2(2.0f, 2.0f), Vec3(0.0f),
             Colour{0.0f, 1.0f, 0.0f, 0.5f});
    const Bitmap::Pixel pixel = AtWorld(DrawAndReadBack(), Vec3(0.0f));
    EXPECT_EQ(pixel.r, 0);
    // Half of green 255 over half of blue 255 gives about 127.5 in both channels; the tolerance of
    // 2 leaves room for rounding.
    EXPECT_NEAR(pixel.g, 128, 2);
    EXPECT_NEAR(pixel.b, 127, 2);
}

TEST_F(DrawingTest, TrailIsABandThroughItsPointsFadingWithAge) {
    SceneObject& mover = Create("Droplet");
    auto& trail = mover.AddComponent<TrailRenderer>();
    trail.width = 0.5f;
    // The multiplier scales the width: 0.5 * 2 makes a band 1 wide, so its edges are at y = 4.5
    // and 5.5.
    trail.widthMultiplier = 2.0f;
    trail.time = 1.0f;
    trail.SetSharedMaterial(Plain(Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    // 0.1 units a frame along y = 5, for half a second: from x = -3 to x = 2.9.
    for (int frame = 0; frame < 60; ++frame) {
        mover.GetTransform().SetPosition(Vec3(-3.0f + 0.1f * static_cast<float>(frame), 5.0f, 0));
        // The last position, x = 2.9, is not stepped here because DrawAndReadBack steps it.
        // Another step would age the whole trail by one more frame.
        if (frame < 59) {
            engine.Step(Frame);
        }
    }
    const Bitmap frame = DrawAndReadBack();
    const Bitmap::Pixel fresh = AtWorld(frame, Vec3(2.7f, 5.0f, 0.0f));
    const Bitmap::Pixel old = AtWorld(frame, Vec3(-2.8f, 5.0f, 0.0f));
    // Red fading over blue trades one channel for the other, so the limits come in pairs that add
    // up to 255: 230 with 25 for the new end, 150 with 105 for the old.
    EXPECT_GT(fresh.r, 230);
    EXPECT_LT(fresh.b, 25);
    EXPECT_LT(old.r, 150);
    EXPECT_GT(old.b, 105);
    // One unit wide.
    EXPECT_GT(AtWorld(frame, Vec3(2.7f, 5.4f, 0.0f)).r, 200);
    EXPECT_EQ(AtWorld(frame, Vec3(2.7f, 5.6f, 0.0f)), Blue);
    EXPECT_EQ(AtWorld(frame, Vec3(2.7f, 4.4f, 0.0f)), Blue);
    // Nothing beyond its newest point.
    EXPECT_EQ(AtWorld(frame, Vec3(3.1f, 5.0f, 0.0f)), Blue);
}

TEST_F(ShapeDrawingTest, TrailsGoBehindOrInFrontByDepth) {
    // Two boxes, each crossed by a half see-through red trail: behind the left one, in front of
    // the right one.
    AddShape(ShapeRenderer::Shape::Box, Vec2(1.0f), Vec3(-2.0f, 0.0f, 0.0f));
    AddShape(ShapeRenderer::Shape::Box, Vec2(1.0f), Vec3(2.0f, 0.0f, 0.0f));
    std::vector<Transform*> movers;
    for (const float x : {-2.0f, 2.0f}) {
        SceneObject& mover = Create("Trail");
        auto& trail = mover.AddComponent<TrailRenderer>();
        trail.width = 0.5f;
        trail.time = 10.0f;
        trail.SetSharedMaterial(Plain(Colour{1.0f, 0.0f, 0.0f, 0.5f}));
        // The camera looks from z = -10, so z = 1 puts the left trail farther away than its box
        // and z = -1 puts the right one nearer.
        mover.GetTransform().SetPosition(Vec3(x, -2.0f, x < 0.0f ? 1.0f : -1.0f));
        movers.push_back(&mover.GetTransform());
    }
    // Forty moves of 0.1 carry both objects from y = -2 to y = 2, right across the boxes. The
    // trail time of 10 is long, so that the part over the boxes has hardly faded when the picture
    // is taken.
    for (int frame = 0; frame < 40; ++frame) {
        for (Transform* mover : movers) {
            mover->SetPosition(mover->Position() + Vec3(0.0f, 0.1f, 0.0f));
        }
        engine.Step(Frame);
    }
    const Bitmap frame = DrawAndReadBack();
    EXPECT_EQ(AtWorld(frame, Vec3(-2.0f, 0.0f, 0.0f)), Green);
    // Half see-through red over the green box should leave about 127 in both channels. Without the
    // trail r would be 0, and with an opaque one g would be.
    const Bitmap::Pixel over = AtWorld(frame, Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_GT(over.r, 100);
    EXPECT_GT(over.g, 100);
    // Beside the boxes, the trail over the background.
    const Bitmap::Pixel below = AtWorld(frame, Vec3(-2.0f, -1.0f, 0.0f));
    EXPECT_GT(below.r, 100);
    EXPECT_GT(below.b, 100);
}

}  // namespace
}  // namespace tf::testing
