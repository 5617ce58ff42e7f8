/*
 * Checks how RandomizeProperties scales transforms and tints materials, how many random numbers it
 * takes, and what is left once it is destroyed. Typically a test builds shapes, adds the component
 * with its fields set, steps one frame so that it acts, then compares scales, colours and material
 * pointers. Random::Shared() is the state behind the draws: a test foretells them by running a
 * second Random from the same seed through the same calls in the same order. Reading the shared
 * source takes a number too, so a test does so only after the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/ObjectsComponents.h"
#include "objects/RandomizeProperties.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/Scene.h"
#include "platform/device/Random.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/ShapeRenderer.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

constexpr std::uint32_t Seed = 1234;
const Colour Red{1.0f, 0.0f, 0.0f, 1.0f};
const Colour Blue{0.0f, 0.0f, 1.0f, 1.0f};

class RandomizePropertiesTest : public SceneTest {
protected:
    // The shared source outlives a test. Without this reseed the draws would depend on which tests
    // ran earlier, and DrawAfter, which starts from Seed, would not match.
    void SetUp() override { Random::Shared().Seed(Seed); }

    static ColourGradient RedToBlue() {
        return ColourGradient({ColourKey{Red, 0.0f}, ColourKey{Blue, 1.0f}}, {});
    }
    static std::shared_ptr<Material> Plain(const char* name, Colour colour) {
        auto material = std::make_shared<Material>();
        material->name = name;
        material->colour = colour;
        return material;
    }

    ShapeRenderer& Shape(const char* name, std::shared_ptr<Material> material,
                         SceneObject* parent = nullptr) {
        auto& renderer = Create(name, parent).AddComponent<ShapeRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // A randomizer on `object`, configured before it wakes; it acts in the next frame.
    RandomizeProperties& Randomizer(SceneObject& object,
                                    const std::function<void(RandomizeProperties&)>& configure) {
        // The batch is a local that must outlive the call to configure: it ends on return, and
        // only then may the component wake. Without it the component could wake with its default
        // fields.
        Scene::ConstructionBatch batch(GetScene());
        RandomizeProperties& randomizer = object.AddComponent<RandomizeProperties>();
        configure(randomizer);
        return randomizer;
    }

    // The shared source's next draw, to tell how many numbers were taken from it.
    static float NextDraw() { return Random::Shared().Value(); }
    // What a source seeded with Seed gives once `draws` numbers are taken: DrawAfter(0) is its
    // first number, DrawAfter(2) its third. Equality with NextDraw() shows how many the component
    // took. NextDraw() takes one itself, so a second call would compare one number too late.
    static float DrawAfter(int draws) {
        Random fresh(Seed);
        for (int i = 0; i < draws; ++i) {
            fresh.Value();
        }
        return fresh.Value();
    }

    // A rock that draws both its size (0.5 to 1.5) and its colour (red to blue).
    ShapeRenderer& SizedAndTintedRock() {
        ShapeRenderer& renderer = Shape("Rock", Plain("Stone", Red));
        Randomizer(renderer.Object(), [](RandomizeProperties& r) {
            r.size = true;
            r.minSize = 0.5f;
            r.maxSize = 1.5f;
            r.color = true;
            r.gradient = RedToBlue();
        });
        return renderer;
    }
    // The rock's scale and then its tint are the next draws of `source`; returns the tint.
    static Colour ExpectLookDrawnFrom(ShapeRenderer& rock, Random& source) {
        // These two calls must stay in this order, as each moves `source` on. It ends two numbers
        // further, so the caller can go on to compare its next draw with the shared one.
        const float factor = source.Range(0.5f, 1.5f);
        const Colour tint = RedToBlue().Evaluate(source.Value());
        EXPECT_EQ(rock.GetTransform().LocalScale(), Vec3(factor));
        EXPECT_EQ(rock.SharedMaterial()->colour, tint);
        return tint;
    }
};

TEST_F(RandomizePropertiesTest, WithSizeAndColourOffNothingChangesAndNothingIsDrawn) {
    ShapeRenderer& renderer = Shape("Rock", Plain("Stone", Red));
    const auto stone = renderer.SharedMaterial();
    RandomizeProperties& randomizer =
        Randomizer(renderer.Object(), [](RandomizeProperties& r) { r.gradient = RedToBlue(); });
    StepFrames(1);
    EXPECT_EQ(renderer.GetTransform().LocalScale(), Vec3(1.0f));
    EXPECT_EQ(renderer.SharedMaterial(), stone);
    EXPECT_FALSE(randomizer.Tinted());
    EXPECT_EQ(NextDraw(), DrawAfter(0));
}

// Bounds of 2 and 2 leave nothing to choose, so no number is drawn. The factor multiplies the
// scale that is there: (1, 3, 0.5) becomes (2, 6, 1). The empty Ref between the two real ones is
// passed over and does not keep Right from being scaled.
TEST_F(RandomizePropertiesTest, EqualBoundsScaleEveryListedTransformWithoutADraw) {
    SceneObject& rock = Create("Rock");
    SceneObject& left = Create("Left", &rock);
    SceneObject& right = Create("Right", &rock);
    right.GetTransform().SetLocalScale(Vec3(1.0f, 3.0f, 0.5f));
    Randomizer(rock, [&](RandomizeProperties& r) {
        r.size = true;
        r.minSize = r.maxSize = 2.0f;
        r.transforms = {Ref<Transform>(left.GetTransform()), Ref<Transform>(),
                        Ref<Transform>(right.GetTransform())};
    });
    StepFrames(1);
    EXPECT_EQ(left.GetTransform().LocalScale(), Vec3(2.0f));
    EXPECT_EQ(right.GetTransform().LocalScale(), Vec3(2.0f, 6.0f, 1.0f));
    EXPECT_EQ(rock.GetTransform().LocalScale(), Vec3(1.0f)) << "listed transforms only";
    EXPECT_EQ(NextDraw(), DrawAfter(0));
}

TEST_F(RandomizePropertiesTest, TheScaleIsDrawnBeforeTheTintFromTheSameSource) {
    ShapeRenderer& renderer = SizedAndTintedRock();
    StepFrames(1);
    Random expected(Seed);
    const Colour tint = ExpectLookDrawnFrom(renderer, expected);
    // The rock starts out red, so a red tint would let the colour check pass on a rock that was
    // never tinted.
    EXPECT_NE(tint, Red);
    EXPECT_EQ(NextDraw(), DrawAfter(2));
}

// Looks draw from the game's one source, in turn with play: a draw of play after the look is
// the source's third number, and the same game seed gives the same look.
TEST_F(RandomizePropertiesTest, ItDrawsFromTheGamesSourceAndRepeatsUnderTheSameSeed) {
    struct Look {
        Vec3 scale;
        Colour tint;
    };
    const auto lookUnder = [this](std::uint32_t gameSeed) {
        // Unloading removes the rock of the run before, so only the new one draws from the fresh
        // seed. References to the old rock end here, which is why a Look holds values.
        engine.UnloadScene();
        Random::Shared().Seed(gameSeed);
        ShapeRenderer& renderer = SizedAndTintedRock();
        StepFrames(1);
        Random game(gameSeed);
        ExpectLookDrawnFrom(renderer, game);
        EXPECT_EQ(Random::Shared().Value(), game.Value()) << "play's next draw";
        return Look{renderer.GetTransform().LocalScale(), renderer.SharedMaterial()->colour};
    };
    const Look first = lookUnder(77);
    const Look again = lookUnder(77);
    const Look other = lookUnder(78);
    EXPECT_EQ(first.scale, again.scale);
    EXPECT_EQ(first.tint, again.tint);
    EXPECT_NE(first.scale, other.scale);
    EXPECT_NE(first.tint, other.tint);
}

// First and Third share A and so end on one copy, and Second gets a copy of B: two copies for six
// entries. The empty entry, the renderer without a material and First listed again add none;
// copying First's copy would make it three.
TEST_F(RandomizePropertiesTest, RenderersThatSharedAMaterialShareOneTintedCopy) {
    const auto a = Plain("A", Red);
    const auto b = Plain("B", Blue);
    SceneObject& rock = Create("Rock");
    ShapeRenderer& first = Shape("First", a, &rock);
    ShapeRenderer& second = Shape("Second", b, &rock);
    ShapeRenderer& third = Shape("Third", a, &rock);
    ShapeRenderer& bare = Shape("Bare", nullptr, &rock);
    RandomizeProperties& randomizer = Randomizer(rock, [&](RandomizeProperties& r) {
        r.color = true;
        r.gradient = RedToBlue();
        r.renderers = {Ref<Renderer>(first), Ref<Renderer>(second), Ref<Renderer>(),
                       Ref<Renderer>(third), Ref<Renderer>(bare),   Ref<Renderer>(first)};
    });
    StepFrames(1);
    const Colour tint = RedToBlue().Evaluate(Random(Seed).Value());

    EXPECT_EQ(randomizer.CopyCount(), 2u);
    const auto copyOfA = first.SharedMaterial();
    const auto copyOfB = second.SharedMaterial();
    EXPECT_NE(copyOfA, a);
    EXPECT_NE(copyOfB, b);
    EXPECT_NE(copyOfA, copyOfB);
    EXPECT_EQ(third.SharedMaterial(), copyOfA);
    EXPECT_EQ(bare.SharedMaterial(), nullptr);
    EXPECT_EQ(copyOfA->name, "A");
    EXPECT_EQ(copyOfA->colour, tint);
    // B was blue and still ends on the same tint: the drawn colour replaces the source's and is
    // not mixed with it.
    EXPECT_EQ(copyOfB->colour, tint);
    EXPECT_EQ(a->colour, Red) << "the sources stay as they were";
    EXPECT_EQ(b->colour, Blue);
}

struct RestoreCase {
    const char* name;
    bool destroyRendererFirst;
    bool destroyWholeObject;
};

TEST_F(RandomizePropertiesTest, DestroyedItPutsTheSourcesBackAndReleasesItsCopies) {
    const RestoreCase cases[] = {
        {"the randomizer alone", false, false},
        {"a renderer destroyed first", true, false},
        {"the whole object", false, true},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.UnloadScene();
        const auto a = Plain("A", Red);
        const auto b = Plain("B", Blue);
        SceneObject& rock = Create("Rock");
        ShapeRenderer& own = rock.AddComponent<ShapeRenderer>();
        own.SetSharedMaterial(a);
        ShapeRenderer& other = Shape("Other", a, &rock);
        ShapeRenderer& gone = Shape("Gone", b, &rock);
        RandomizeProperties& randomizer = Randomizer(rock, [&](RandomizeProperties& r) {
            r.color = true;
            r.gradient = RedToBlue();
            r.renderers = {Ref<Renderer>(own), Ref<Renderer>(other), Ref<Renderer>(gone)};
        });
        StepFrames(1);
        ASSERT_EQ(randomizer.CopyCount(), 2u);
        // Weak pointers watch the copies without owning them, so expired() tells that the last
        // owner let go. Shared pointers kept here would hold the copies alive and fail the checks
        // below.
        const std::weak_ptr<Material> copyOfA = own.SharedMaterial();
        const std::weak_ptr<Material> copyOfB = gone.SharedMaterial();

        if (c.destroyRendererFirst) {
            // The randomizer now has a list entry whose renderer is gone. B cannot be put back
            // there, yet the copy made for it must still be released.
            GetScene().Destroy(gone);
            StepFrames(1);
        }
        if (c.destroyWholeObject) {
            GetScene().Destroy(rock);
        } else {
            GetScene().Destroy(randomizer);
        }
        StepFrames(1);

        EXPECT_TRUE(copyOfA.expired());
        EXPECT_TRUE(copyOfB.expired());
        // The renderers are plain references into the scene, so they are read only in the cases
        // that did not destroy them.
        if (!c.destroyWholeObject) {
            EXPECT_EQ(own.SharedMaterial(), a);
            EXPECT_EQ(other.SharedMaterial(), a);
        }
        if (!c.destroyWholeObject && !c.destroyRendererFirst) {
            EXPECT_EQ(gone.SharedMaterial(), b);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(RandomizePropertiesTest, WithoutARendererToTintItKeepsNoStateAndDestroysNothing) {
    SceneObject& rock = Create("Rock");
    RandomizeProperties& randomizer = Randomizer(rock, [](RandomizeProperties& r) {
        r.color = true;
        r.gradient = RedToBlue();
    });
    StepFrames(1);
    EXPECT_FALSE(randomizer.Tinted());
    EXPECT_EQ(randomizer.CopyCount(), 0u);
    EXPECT_TRUE(randomizer.renderers.empty());
    GetScene().Destroy(randomizer);
    StepFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A gradient whose single key is blue gives blue for any number, so the tint is known without
// foretelling a draw. The component writes the renderer it found into its own list, hence one
// entry after the frame.
TEST_F(RandomizePropertiesTest, WithAnEmptyListTheOwnObjectIsScaledAndTinted) {
    ShapeRenderer& renderer = Shape("Rock", Plain("Stone", Red));
    RandomizeProperties& randomizer = Randomizer(renderer.Object(), [](RandomizeProperties& r) {
        r.size = true;
        r.minSize = r.maxSize = 0.5f;
        r.color = true;
        r.gradient = ColourGradient({ColourKey{Blue, 0.0f}}, {});
    });
    StepFrames(1);
    EXPECT_EQ(renderer.GetTransform().LocalScale(), Vec3(0.5f));
    EXPECT_EQ(renderer.SharedMaterial()->colour, Blue);
    ASSERT_EQ(randomizer.renderers.size(), 1u);
    EXPECT_EQ(randomizer.renderers[0].Get(), &renderer);
}

TEST_F(RandomizePropertiesTest, ContentSetsTheListsAndTheGradient) {
    ContentLibrary& content = engine.System<ContentLibrary>();
    RegisterObjectsComponents(content.Components());
    RegisterRenderComponents(content.Components());
    // "Body" names a child of Rock, which carries the component. The gradient entry [0, 0, 1, 0]
    // is read as position 0, then red 0, green 1, blue 0, and alpha is 1 as none is given, so the
    // white stone must turn green. Sizes of 2 and 2 fix the scale.
    auto parsed = content.ParseTemplate("rock.json", R"({"name": "Rock", "children": [
        {"name": "Body", "components": [{"type": "ShapeRenderer",
          "sharedMaterials": [{"name": "Stone", "colour": [1, 1, 1]}]}]}],
        "components": [{"type": "RandomizeProperties", "transforms": ["Body"],
          "renderers": ["Body"], "size": true, "minSize": 2, "maxSize": 2, "color": true,
          "gradient": {"colours": [[0, 0, 1, 0]]}}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    SceneObject* rock = parsed.Value()->Instantiate().Value();
    StepFrames(1);
    const SceneObject& body = *rock->FindChild("Body");
    EXPECT_EQ(body.GetTransform().LocalScale(), Vec3(2.0f));
    EXPECT_EQ(body.FindComponent<ShapeRenderer>()->SharedMaterial()->colour,
              (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace tf::testing
