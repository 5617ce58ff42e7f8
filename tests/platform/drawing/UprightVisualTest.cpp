#include <gtest/gtest.h>

#include <tuple>

#include "DrawingFixture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/UprightVisual.h"

namespace tf::testing {
namespace {

const Colour Green{0.0f, 1.0f, 0.0f, 1.0f};
const Colour Red{1.0f, 0.0f, 0.0f, 1.0f};

void ExpectSameMatrix(const Mat4& actual, const Mat4& expected) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f)
                << "column " << column << ", row " << row;
        }
    }
}

class UprightVisualTest : public DrawingTest {
protected:
    // A mover at (2, 1) scaled twice, rolled `roll` degrees, with a visual child hanging off it
    // at (1, 0.5), itself rolled 30 degrees.
    SceneObject& Rig(float turnAboutY, float roll) {
        SceneObject& mover = Create("Mover");
        mover.GetTransform().SetPosition(Vec3(2.0f, 1.0f, 0.0f));
        mover.GetTransform().SetLocalScale(Vec3(2.0f));
        mover.GetTransform().SetEulerAngles(Vec3(0.0f, turnAboutY, roll));
        SceneObject& visual = Create("Visual", &mover);
        visual.GetTransform().SetLocalPosition(Vec3(1.0f, 0.5f, 0.0f));
        visual.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 30.0f));
        return visual;
    }
};

TEST_F(UprightVisualTest, TheUprightMatrixIsTheUnturnedObjectsWhateverTheTurnAboutY) {
    struct Case {
        float turnAboutY;
        float roll;
        // The roll the camera sees: facing back mirrors it, side-on leaves none of it.
        float seenRoll;
    };
    const Case cases[] = {{0, 0, 0},   {45, 0, 0},  {90, 0, 0},     {180, 0, 0},  {270, 0, 0},
                          {0, 20, 20}, {90, 20, 0}, {180, 20, -20}, {360, 20, 20}};
    const Quat facingCamera(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "turn " << c.turnAboutY << ", roll " << c.roll);
        const Mat4 expected = Rig(0.0f, c.seenRoll).GetTransform().LocalToWorld();
        const Transform& turned = Rig(c.turnAboutY, c.roll).GetTransform();
        ExpectSameMatrix(UprightVisual::UprightMatrix(turned, facingCamera), expected);
    }
}

TEST_F(UprightVisualTest, OnlyAnEnabledUprightVisualChangesTheDrawingMatrix) {
    SceneObject& visual = Rig(180.0f, 0.0f);
    const Quat view(1.0f, 0.0f, 0.0f, 0.0f);
    const Transform& transform = visual.GetTransform();
    auto& renderer = visual.AddComponent<ShapeRenderer>();
    ExpectSameMatrix(UprightVisual::DrawingMatrix(renderer, view), transform.LocalToWorld());
    auto& upright = visual.AddComponent<UprightVisual>();
    ExpectSameMatrix(UprightVisual::DrawingMatrix(renderer, view),
                     UprightVisual::UprightMatrix(transform, view));
    upright.SetEnabled(false);
    ExpectSameMatrix(UprightVisual::DrawingMatrix(renderer, view), transform.LocalToWorld());
}

TEST_F(UprightVisualTest, AMoverTurnedToFaceBackStillShowsItsDrawingAsAuthored) {
    const Bitmap::Pixel green = Rgb(0, 255, 0);
    const Bitmap::Pixel red = Rgb(255, 0, 0);
    const Bitmap::Pixel blue = Rgb(0, 0, 255);
    struct Case {
        const char* name;
        bool upright;
        // Probes: where the triangle's corner area is, and where its mirror image would be.
        Bitmap::Pixel authored;
        Bitmap::Pixel mirrored;
    };
    // Without help the mirrored triangle shows its back and is not drawn at all.
    const Case cases[] = {{"plain", false, blue, blue}, {"upright", true, green, blue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();

        SceneObject& mover = Create("Mover");
        mover.GetTransform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
        // A right triangle with its right angle at the visual's origin, the visual 1 unit to the
        // mover's right; and a box 3 units up on another visual child.
        MeshRenderer& mesh = AddMesh("Triangle", Vec3(0.0f), {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}},
                                     {0, 1, 2}, Plain(Green));
        mesh.Object().SetParent(&mover, false);
        mesh.GetTransform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
        SceneObject& marker = Create("Marker", &mover);
        marker.GetTransform().SetLocalPosition(Vec3(1.0f, 3.0f, 0.0f));
        auto& box = marker.AddComponent<ShapeRenderer>();
        box.shape = ShapeRenderer::Shape::Box;
        box.size = Vec2(0.5f, 0.5f);
        box.SetSharedMaterial(Plain(Red));
        if (c.upright) {
            mesh.Object().AddComponent<UprightVisual>();
            marker.AddComponent<UprightVisual>();
        }
        const Bitmap frame = DrawAndReadBack();
        EXPECT_EQ(AtWorld(frame, Vec3(1.4f, 0.4f, 0.0f)), c.authored);
        EXPECT_EQ(AtWorld(frame, Vec3(-1.4f, 0.4f, 0.0f)), c.mirrored);
        // The box shows either way; only the upright one hangs where the collider would.
        EXPECT_EQ(AtWorld(frame, Vec3(1.0f, 3.0f, 0.0f)), c.upright ? red : blue);
        EXPECT_EQ(AtWorld(frame, Vec3(-1.0f, 3.0f, 0.0f)), c.upright ? blue : red);
    }
}

// A face on a body that turns to face where it goes: drawn upright, its eye sorts by where it
// is drawn, in front of the body, not by where the turn would have swung it (behind it).
TEST_F(UprightVisualTest, AnUprightPartSortsByWhereItIsDrawnNotWhereTheTurnPutsIt) {
    const Bitmap::Pixel red = Rgb(255, 0, 0);
    for (const float turn : {90.0f, -90.0f}) {
        SCOPED_TRACE(turn);
        StartOver();
        SceneObject& mover = Create("Mover");
        mover.GetTransform().SetEulerAngles(Vec3(0.0f, turn, 0.0f));
        const auto part = [&](const char* name, Vec3 at, float size, const Colour& colour) {
            SceneObject& object = Create(name, &mover);
            object.GetTransform().SetLocalPosition(at);
            auto& shape = object.AddComponent<ShapeRenderer>();
            shape.shape = ShapeRenderer::Shape::Box;
            shape.size = Vec2(size, size);
            shape.SetSharedMaterial(Plain(colour));
            object.AddComponent<UprightVisual>();
        };
        part("Body", Vec3(0.0f), 2.0f, Green);
        part("Eye", Vec3(0.5f, 0.0f, -0.01f), 0.4f, Red);
        const Bitmap frame = DrawAndReadBack();
        EXPECT_EQ(AtWorld(frame, Vec3(0.5f, 0.0f, 0.0f)), red);
    }
}

}  // namespace
}  // namespace tf::testing
