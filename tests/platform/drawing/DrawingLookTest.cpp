/*
 * Draws liquid and sky into full frames and judges them by single pixels read back from the saved
 * picture. The fluid tests share one FluidRenderer, made with its three materials in their
 * fixture; they change its discs or cell size and probe world points. The sky test probes screen
 * points instead. A change shows only in a frame drawn after it, so the scene is set before
 * DrawAndReadBack.
 */
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "platform/render/Backdrop.h"
#include "platform/render/FluidRenderer.h"

namespace tf::testing {
namespace {

const Bitmap::Pixel Blue{0, 0, 255, 255};

class FluidDrawingTest : public DrawingTest {
protected:
    FluidDrawingTest() : DrawingTest(720, 1280) {
        SceneObject& object = Create("Liquid");
        fluid = &object.AddComponent<FluidRenderer>();
        fluid->sharedMaterials = {Plain(Colour{1.0f, 0.0f, 0.0f, 1.0f}),
                                  Plain(Colour{0.5f, 0.0f, 0.0f, 1.0f}),
                                  Plain(Colour{1.0f, 1.0f, 0.0f, 1.0f})};
    }

    // Accepts all three materials: red and yellow have r = 255, the half red about 127, and none
    // has blue. The background has r = 0 and b = 255.
    static bool IsLiquid(Bitmap::Pixel pixel) { return pixel.b == 0 && pixel.r >= 127; }

    FluidRenderer* fluid = nullptr;
};

TEST_F(FluidDrawingTest, TheSurfaceCoversTheDropletsAndJoinsThemIntoOne) {
    // A pool of droplets 0.24 apart, as levels pack them, and a lone one far off.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 10; ++column) {
            // The discs do not touch: centres are 0.24 apart, diameters 0.22. Odd rows shift by
            // half a step, so the point (-1.08, -1.88) probed below lies outside each disc, 0.12
            // from the nearest centre, and is liquid only if the surface joins them.
            const auto x = static_cast<float>(column) + 0.5f * static_cast<float>(row % 2);
            fluid->discs.emplace_back(-1.2f + 0.24f * x, -2.0f + 0.24f * static_cast<float>(row),
                                      0.11f);
        }
    }
    fluid->discs.emplace_back(3.0f, 4.0f, 0.11f);
    const Bitmap frame = DrawAndReadBack();

    for (const Vec3& disc : fluid->discs) {
        for (const Vec2 offset : {Vec2(0.0f), Vec2(0.08f, 0.0f), Vec2(-0.08f, 0.0f),
                                  Vec2(0.0f, 0.08f), Vec2(0.0f, -0.08f)}) {
            const Vec3 at(disc.x + offset.x, disc.y + offset.y, 0.0f);
            EXPECT_TRUE(IsLiquid(AtWorld(frame, at)))
                << at.x << ", " << at.y << " " << ::testing::PrintToString(AtWorld(frame, at));
        }
    }
    // Between neighbours of the pool there is liquid, not a gap.
    EXPECT_TRUE(IsLiquid(AtWorld(frame, Vec3(-1.08f, -1.88f, 0.0f))));
    EXPECT_EQ(AtWorld(frame, Vec3(0.0f, 0.0f, 0.0f)), Blue) << "above the pool";
    EXPECT_EQ(AtWorld(frame, Vec3(3.0f, 4.3f, 0.0f)), Blue) << "beyond the lone droplet";
    // The pool's top carries the highlight, its middle the body colour.
    EXPECT_EQ(AtWorld(frame, Vec3(0.0f, -2.0f + 0.24f * 3 + 0.06f, 0.0f)), Rgb(255, 255, 0));
    EXPECT_EQ(AtWorld(frame, Vec3(-0.2f, -1.64f, 0.0f)), Rgb(255, 0, 0));
}

TEST_F(FluidDrawingTest, NoDiscsOrADegenerateCellDrawNothing) {
    const Bitmap empty = DrawAndReadBack();
    EXPECT_EQ(AtWorld(empty, Vec3(0.0f)), Blue);
    fluid->discs.emplace_back(0.0f, 0.0f, 0.5f);
    // The disc now covers the probed point, so blue can only come from the cell size. Cells of
    // 1e-6 would cut its width of 1 into a million.
    for (float cell : {0.0f, -1.0f, 1e-6f}) {
        fluid->cellSize = cell;
        EXPECT_EQ(AtWorld(DrawAndReadBack(), Vec3(0.0f)), Blue) << cell;
    }
}

TEST_F(DrawingTest, TheBackdropFadesFromItsTopColourToItsHills) {
    auto& backdrop = Create("Sky").AddComponent<Backdrop>();
    backdrop.top = Colour{0.0f, 0.0f, 1.0f, 1.0f};
    backdrop.bottom = Colour{1.0f, 1.0f, 1.0f, 1.0f};
    backdrop.nearHills = Colour{0.0f, 1.0f, 0.0f, 1.0f};
    const Bitmap frame = DrawAndReadBack();
    const Vec2 screen = surface.ReferenceSize();
    const Bitmap::Pixel top = AtScreen(frame, Vec2(10.0f, screen.y - 1.0f));
    // The background is blue like the sky's top, so this point, not the one above, tells the
    // backdrop from an empty frame.
    const Bitmap::Pixel middle = AtScreen(frame, Vec2(10.0f, screen.y * 0.6f));
    EXPECT_LE(top.r, 2);
    EXPECT_GT(middle.r, 100) << "lighter further down";
    EXPECT_EQ(AtScreen(frame, Vec2(10.0f, 2.0f)), Rgb(0, 255, 0)) << "the near hills";

    backdrop.nearHills = Colour{1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(AtScreen(DrawAndReadBack(), Vec2(10.0f, 2.0f)), Rgb(255, 0, 0))
        << "painted again when changed";
}

}  // namespace
}  // namespace tf::testing
