/*
 * Checks how textures are laid on a mesh, tinted and replaced when they cannot be used, and that
 * Bitmap saves and loads PNG files. The ground tests write a four-colour picture into the test
 * folder, name it by its relative path in a material, and put that on a slab whose uv equal its
 * local positions. AtLocal then finds a slab point in the picture even when the slab is turned.
 * The Bitmap tests need no engine, only a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "DrawingFixture.h"

namespace tf::testing {
namespace {

// A 2 x 2 texture: red and green on the top row, blue and white on the bottom one.
const Bitmap::Pixel TopLeft{255, 0, 0, 255};
const Bitmap::Pixel TopRight{0, 255, 0, 255};
const Bitmap::Pixel BottomLeft{0, 0, 255, 255};
const Bitmap::Pixel BottomRight{255, 255, 255, 255};

class GroundTextureTest : public DrawingTest {
protected:
    void WriteTexture(const std::string& path) const {
        Bitmap texture(2, 2);
        // Bitmap rows count from the top, so row 0 holds the top colours.
        texture.Set(0, 0, TopLeft);
        texture.Set(1, 0, TopRight);
        texture.Set(0, 1, BottomLeft);
        texture.Set(1, 1, BottomRight);
        // SavePng fails when the folder is absent, so the folder has to be made first.
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        const Result<void> saved = texture.SavePng(folder.Path() / path);
        ASSERT_TRUE(saved) << saved.Message();
    }

    // A 3 x 2 slab like the ground: its uv are its local positions, so the texture repeats
    // every unit, three times across and twice up. The object stands at (-1, -1).
    void AddSlab(std::shared_ptr<Material> material) {
        slab = &AddMesh("Ground", Vec3(-1.0f, -1.0f, 0.0f),
                        {{0, 0, 0}, {0, 2, 0}, {3, 2, 0}, {3, 0, 0}}, {0, 1, 2, 0, 2, 3},
                        std::move(material))
                    .GetTransform();
    }

    // Going through the slab's transform lets the same probes serve at whatever angle it is
    // turned.
    Bitmap::Pixel AtLocal(const Bitmap& frame, Vec2 local) const {
        return AtWorld(frame, slab->TransformPoint(Vec3(local, 0.0f)));
    }

    Transform* slab = nullptr;
};

// Unturned, the ground is drawn row by row; turned, as textured triangles. Both must agree.
class GroundTextureTurnTest : public GroundTextureTest,
                              public ::testing::WithParamInterface<float> {};

TEST_P(GroundTextureTurnTest, TextureRepeatsEveryUnitOfTheUVs) {
    WriteTexture("textures/check.png");
    AddSlab(Plain(Colour{1.0f, 1.0f, 1.0f, 1.0f}, "textures/check.png"));
    slab->SetEulerAngles(Vec3(0.0f, 0.0f, GetParam()));
    // White leaves the texture's colours as they are. A tile is 40 pixels wide here and each of
    // its colours 20, so quarter points lie 10 pixels from a colour edge.
    const Bitmap frame = DrawAndReadBack();
    // Quarter points of tiles; v runs up, so the low half of a tile is the image's bottom row.
    const std::tuple<Vec2, Bitmap::Pixel> probes[] = {
        {{0.25f, 0.25f}, BottomLeft}, {{0.75f, 0.25f}, BottomRight}, {{0.25f, 0.75f}, TopLeft},
        {{0.75f, 0.75f}, TopRight},   {{1.25f, 0.25f}, BottomLeft},  {{2.75f, 0.75f}, TopRight},
        {{1.25f, 1.75f}, TopLeft},    {{2.25f, 1.25f}, BottomLeft},  {{2.75f, 1.25f}, BottomRight}};
    for (const auto& [local, expected] : probes) {
        EXPECT_EQ(AtLocal(frame, local), expected) << local.x << ", " << local.y;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// No turn takes the row by row path. A quarter turn and 30 degrees take the triangle path, with
// edges along the pixel rows and slanting across them.
INSTANTIATE_TEST_SUITE_P(Turns, GroundTextureTurnTest, ::testing::Values(0.0f, 90.0f, 30.0f));

TEST_F(GroundTextureTest, MaterialColourTintsTheTexture) {
    WriteTexture("textures/check.png");
    AddSlab(Plain(Colour{1.0f, 0.5f, 0.0f, 1.0f}, "textures/check.png"));
    const Bitmap frame = DrawAndReadBack();
    // The tint multiplies channel by channel: white times (1, 0.5, 0) gives (255, 128, 0), and the
    // green texel below gives (0, 128, 0), since 127.5 rounds up.
    EXPECT_EQ(AtLocal(frame, Vec2(1.75f, 0.25f)), Rgb(255, 128, 0));
    EXPECT_EQ(AtLocal(frame, Vec2(0.75f, 1.75f)), Rgb(0, 128, 0));
}

TEST_F(GroundTextureTest, UnusableTextureDrawsThePlainColourAndWarnsOnceNamingIt) {
    std::filesystem::create_directories(folder.Path() / "textures");
    // The stream is a temporary, so the file is closed at the end of this statement, before
    // anything loads it.
    std::ofstream(folder.Path() / "textures/broken.png") << "not a picture";
    const struct {
        const char* path;
        const char* mentioned;
    } cases[] = {{"textures/missing.png", "textures/missing.png"},
                 {"textures/broken.png", "broken.png"},
                 {"../outside.png", "../outside.png"}};
    for (const auto& item : cases) {
        log.Clear();
        // The camera and slab of the previous case go with the scene, so both pointers must be set
        // again before the next draw.
        GetScene().DestroyEverything();
        SceneObject& eye = Create("Camera");
        eye.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
        camera = &eye.AddComponent<Camera>();
        camera->orthographicSize = 8.0f;
        AddSlab(Plain(Colour{1.0f, 0.0f, 0.0f, 1.0f}, item.path));
        // This picture is dropped on purpose. Drawing a second frame with the same bad texture
        // shows that the warning is not repeated: the count must still be 1.
        DrawAndReadBack();
        const Bitmap frame = DrawAndReadBack();
        EXPECT_EQ(AtLocal(frame, Vec2(1.5f, 1.0f)), Rgb(255, 0, 0)) << item.path;
        EXPECT_EQ(log.Count(LogLevel::Warning, item.mentioned), 1) << item.path;
    }
}

TEST(BitmapTest, PngKeepsEveryPixel) {
    TempDir folder;
    // Unequal sides would reveal swapped width and height, and different values in r, g and b
    // would reveal swapped channels. Alpha 128 checks that partly see-through pixels survive; the
    // pixels not set here are compared as well.
    Bitmap picture(3, 2);
    picture.Set(0, 0, Bitmap::Pixel{1, 2, 3, 255});
    picture.Set(2, 1, Bitmap::Pixel{200, 100, 50, 128});
    const Result<void> saved = picture.SavePng(folder.Path() / "p.png");
    ASSERT_TRUE(saved) << saved.Message();
    const auto read = Bitmap::Load(folder.Path() / "p.png");
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(read->Height(), 2);
    EXPECT_EQ(read->Pixels(), picture.Pixels());
}

TEST(BitmapTest, FailuresComeBackWithAReason) {
    TempDir folder;
    const auto missing = Bitmap::Load(folder.Path() / "none.png");
    EXPECT_FALSE(missing.Ok());
    EXPECT_FALSE(missing.Message().empty());
    const Result<void> nowhere = Bitmap(2, 2).SavePng(folder.Path() / "no/such/folder/p.png");
    EXPECT_FALSE(nowhere);
    EXPECT_FALSE(nowhere.Message().empty());
    // A default Bitmap has no picture to write, so saving it must report a failure even though the
    // folder exists.
    const Result<void> empty = Bitmap().SavePng(folder.Path() / "empty.png");
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.Message().empty());
}

}  // namespace
}  // namespace tf::testing
